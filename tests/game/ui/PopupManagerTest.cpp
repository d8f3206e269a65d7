/*
 * Checks that popups wait for the init signal, show one at a time and report each showing and
 * closing. The fixture keeps the manager's reports in arrival order as tuples of type, displayed
 * and last, so a test can compare the whole history with three constants. OnInitStarted opens the
 * queue, and a tap on the OK button closes the current popup and brings up the next.
 */
#include "GameInterfaceScene.h"

#include "engine/ui/TextLabel.h"
#include "game/ui/InfoPopup.h"
#include "game/ui/PopupManager.h"

#include <tuple>
#include <vector>

namespace game {
namespace {

using Notification = std::tuple<PopupType, bool, bool>;

class PopupManagerTest : public testing::GameInterfaceScene {
protected:
    PopupManagerTest() : m_Manager(*PopupManager::Instance()) {
        // Joined before the test body runs, so the list covers everything from the test's first
        // registration on.
        m_Manager.onPopupDisplay.Join(engine::Callback<PopupType, bool, bool>::Make(
            this, &m_Notifications, [this](PopupType _Type, bool _Displayed, bool _IsLast) {
                m_Notifications.emplace_back(_Type, _Displayed, _IsLast);
            }));
    }

    // Reads the name from the popup's current content, or gives an empty string when there is
    // none. Content that is present must have a "Name" descendant with a label, as both are used
    // without a check.
    std::string ShownName() {
        const engine::RectTransform* content = InfoPopup::Instance()->GetContent();
        if (content == nullptr) {
            return {};
        }
        return engine::FindDescendant(content->GetGameObject(), "Name")
            ->GetComponent<engine::TextLabel>()
            ->GetText();
    }

    PopupManager& m_Manager;
    std::vector<Notification> m_Notifications;
};

constexpr Notification c_Shown{PopupType::NEW_SHARDABLE, true, false};
constexpr Notification c_ClosedNotLast{PopupType::NEW_SHARDABLE, false, false};
constexpr Notification c_ClosedLast{PopupType::NEW_SHARDABLE, false, true};

TEST_F(PopupManagerTest, HoldsPopupsUntilTheInitStarts) {
    m_Manager.RegisterNewShardablePopup("New Unit", "Archer", "archer_icon");
    // Thirty frames show that the popup waits for the signal and not just for time to pass.
    Frames(30);
    EXPECT_TRUE(m_Notifications.empty());
    EXPECT_FALSE(m_Manager.IsDisplayingPopup());
    EXPECT_FALSE(InfoPopup::Instance()->IsVisible());

    m_Manager.OnInitStarted();
    EXPECT_EQ(m_Notifications, std::vector<Notification>{c_Shown});
    EXPECT_TRUE(InfoPopup::Instance()->IsVisible());
    EXPECT_EQ(Part<engine::TextLabel>("Header").GetText(), "New Unit");
    EXPECT_EQ(ShownName(), "Archer");
}

TEST_F(PopupManagerTest, ShowsTwoPopupsOneAfterTheOther) {
    m_Manager.OnInitStarted();
    m_Manager.RegisterNewShardablePopup("New Unit", "Archer", "archer_icon");
    m_Manager.RegisterNewShardablePopup("New Unit", "Brute", "brute_icon");
    EXPECT_EQ(m_Notifications, std::vector<Notification>{c_Shown});
    // The popup on screen still counts as pending: two registered, one shown, count 2.
    EXPECT_EQ(m_Manager.GetPendingCount(), 2);
    Frames(20);

    TapOn("OkButton");
    // The second popup is announced before the closing of the first, and that closing is therefore
    // not the last.
    EXPECT_EQ(m_Notifications, (std::vector<Notification>{c_Shown, c_Shown, c_ClosedNotLast}));
    EXPECT_TRUE(InfoPopup::Instance()->IsVisible());
    EXPECT_EQ(ShownName(), "Brute");
    EXPECT_TRUE(m_Manager.IsDisplayingPopup());

    Frames(20);
    TapOn("OkButton");
    EXPECT_EQ(m_Notifications, (std::vector<Notification>{c_Shown, c_Shown, c_ClosedNotLast, c_ClosedLast}));
    EXPECT_FALSE(m_Manager.IsDisplayingPopup());
    Frames(30);
    EXPECT_FALSE(InfoPopup::Instance()->GetGameObject().IsActiveSelf());

    // Idle again: the next registration shows at once.
    m_Manager.RegisterNewShardablePopup("New Unit", "Wizard", "wizard_icon");
    ASSERT_FALSE(m_Notifications.empty());
    EXPECT_EQ(m_Notifications.back(), c_Shown);
}

TEST_F(PopupManagerTest, PopupThatDoesNotWaitGivesWayAtOnce) {
    m_Manager.OnInitStarted();
    auto popup = std::make_shared<PopupManager::PendingNewShardablePopup>();
    popup->m_HeaderText = "New Unit";
    popup->m_NameText = "Spearman";
    // With false the popup does not hold the queue: the showing and the last closing are both
    // reported within this call, without a tap or a frame.
    m_Manager.RegisterPopup(popup, false);
    EXPECT_EQ(m_Notifications, (std::vector<Notification>{c_Shown, c_ClosedLast}));
    EXPECT_FALSE(m_Manager.IsDisplayingPopup());
}

TEST_F(PopupManagerTest, PopupWithoutItsContentIsDroppedWithAnError) {
    engine::LogCapture log;
    m_Manager.OnInitStarted();
    // A bare type brings no texts, so this entry is logged and dropped without a report, and the
    // popup behind it still gets its turn.
    m_Manager.RegisterPopup(PopupType::NEW_SHARDABLE, true);
    m_Manager.RegisterNewShardablePopup("New Unit", "Viking", "viking_icon");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "cannot be shown"));
    EXPECT_EQ(m_Notifications, std::vector<Notification>{c_Shown});
    EXPECT_EQ(ShownName(), "Viking");
}

} // namespace
} // namespace game

/*
 * Runs a first-in, first-out queue of popups through the shared InfoPopup. Awake subscribes to the
 * chapter's start event, and OnInitStarted then opens the queue. ShowNextPopup displays the head,
 * which stays queued while it is on screen; MoveToNextPopup removes it and asks for the next. For
 * a popup that waits, that step comes from InfoPopup's hide event through OnPopupHidden; for the
 * others ShowNextPopup takes it directly.
 */
#include "game/ui/PopupManager.h"

#include "engine/log/Log.h"
#include "game/core/Chapter.h"
#include "game/ui/InfoPopup.h"
#include "game/ui/NewShardableUI.h"
#include "game/ui/PanelParts.h"

namespace game {

const PanelDeclaration<PopupManager>& PopupManager::Declaration() {
    using D = PanelDeclaration<PopupManager>;
    static const D declaration{
        "PopupManager",
        PanelRole::Values,
        {D::Template("m_NewShardableUIPrefab", "NewShardableUI", &PopupManager::m_NewShardableUIPrefab)}};
    return declaration;
}

namespace {

engine::Callback<> InitStartedCallback(PopupManager* _Manager) {
    return engine::Callback<>::Bind<&PopupManager::OnInitStarted>(_Manager);
}

engine::Callback<> PopupHiddenCallback(PopupManager* _Manager) {
    return engine::Callback<>::Bind<&PopupManager::OnPopupHidden>(_Manager);
}

} // namespace

void PopupManager::Awake() {
    if (Chapter* game = Chapter::Instance()) {
        Subscribe(*game, game->onInitStarted, InitStartedCallback(this));
    }
}

void PopupManager::RegisterNewShardablePopup(const std::string& _HeaderText, const std::string& _NameText,
                                             const std::string& _Icon) {
    auto popup = std::make_shared<PendingNewShardablePopup>();
    popup->m_Type = PopupType::NEW_SHARDABLE;
    popup->m_HeaderText = _HeaderText;
    popup->m_NameText = _NameText;
    popup->m_Icon = _Icon;
    RegisterPopup(std::move(popup), true);
}

void PopupManager::RegisterPopup(std::shared_ptr<PendingPopup> _PendingPopup, bool _WaitClose) {
    if (!_PendingPopup) {
        return;
    }
    if (!m_PendingPopups) {
        // The deque is created by the first registration; the other methods treat a missing one as
        // empty.
        m_PendingPopups.emplace();
    }
    // The argument replaces whatever value the caller had set in the popup itself.
    _PendingPopup->m_WaitClose = _WaitClose;
    m_PendingPopups->push_back(std::move(_PendingPopup));
    if (m_Initialized && !m_IsDisplayingPopup) {
        ShowNextPopup();
    }
}

void PopupManager::RegisterPopup(PopupType _PopupType, bool _WaitClose) {
    auto popup = std::make_shared<PendingPopup>();
    popup->m_Type = _PopupType;
    RegisterPopup(std::move(popup), _WaitClose);
}

void PopupManager::OnInitStarted() {
    m_Initialized = true;
    ShowNextPopup();
}

bool PopupManager::ShowNextPopup() {
    // A popup that cannot be shown is dropped, so that it never blocks the ones behind it.
    while (m_PendingPopups && !m_PendingPopups->empty()) {
        // A shared copy rather than a reference to the queue's element, so head stays valid when
        // the element is popped, here or by what the event sets off.
        const std::shared_ptr<PendingPopup> head = m_PendingPopups->front();
        bool shown = false;
        if (head->m_Type == PopupType::NEW_SHARDABLE) {
            shown = DisplayNewShardable(*head);
        }
        if (!shown) {
            engine::LogError("The popup at the head of the queue cannot be shown and is dropped");
            m_PendingPopups->pop_front();
            continue;
        }
        // Set before the event is raised, so a popup registered by a listener waits in the queue
        // instead of replacing this one.
        m_IsDisplayingPopup = true;
        // Kept apart from the queue because MoveToNextPopup still needs the type for the last
        // notification, when the queue is already empty.
        m_Popup = head;
        if (head->m_WaitClose) {
            m_PopupHidden = engine::Subscription(InfoPopup::onHide(), PopupHiddenCallback(this));
        }
        onPopupDisplay.Raise(head->m_Type, true, false);
        if (!head->m_WaitClose) {
            MoveToNextPopup();
        }
        return true;
    }
    return false;
}

bool PopupManager::DisplayNewShardable(const PendingPopup& _Popup) {
    // The type value alone does not prove that the text fields exist: a plain PendingPopup carries
    // NEW_SHARDABLE by default. The cast checks the real class.
    const auto* newShardable = dynamic_cast<const PendingNewShardablePopup*>(&_Popup);
    InfoPopup* popup = InfoPopup::Instance();
    if (newShardable == nullptr || popup == nullptr) {
        return false;
    }
    NewShardableUI* content = popup->SetContent<NewShardableUI>(m_NewShardableUIPrefab, glm::vec2(0.f));
    if (content == nullptr) {
        return false;
    }
    content->Init(newShardable->m_NameText, newShardable->m_Icon);
    popup->SetHeaderText(newShardable->m_HeaderText);
    popup->Show();
    return true;
}

void PopupManager::OnPopupHidden() {
    if (m_Popup && m_Popup->m_Type == PopupType::NEW_SHARDABLE) {
        m_PopupHidden.Reset();
    }
    MoveToNextPopup();
}

void PopupManager::MoveToNextPopup() {
    if (m_PendingPopups && !m_PendingPopups->empty()) {
        // Removes the popup that has just had its turn; until now GetPendingCount included it.
        m_PendingPopups->pop_front();
    }
    if (ShowNextPopup()) {
        // ShowNextPopup has already replaced m_Popup, so this type belongs to the popup that came
        // up, not to the one that closed.
        onPopupDisplay.Raise(m_Popup->m_Type, false, false);
        return;
    }
    // Cleared before the notification, so a popup registered by a listener of it can show at once.
    m_IsDisplayingPopup = false;
    if (m_Popup) {
        onPopupDisplay.Raise(m_Popup->m_Type, false, true);
    }
}

} // namespace game

#pragma once

#include "engine/events/Event.h"
#include "engine/events/Subscription.h"
#include "game/core/SingletonMB.h"
#include "game/ui/PopupType.h"

#include <deque>
#include <memory>
#include <optional>
#include <string>

namespace game {

template <class Owner>
struct PanelDeclaration;

/// Queues informational popups and shows them one after the other in the shared info popup. Popups
/// wait until the chapter flow has started its initialisation; after that a popup registered while
/// none is on screen shows at once, and one registered while another is on screen waits behind it.
///
/// onPopupDisplay tells listeners, for each popup, once with _Displayed true and _IsLast false when it is
/// shown, and after the last one closes exactly once with _Displayed false and _IsLast true; when one
/// popup gives way to the next, a notification with both false follows the next one's "shown".
class PopupManager : public SingletonMB<PopupManager> {
public:
    using OnPopupDisplay = engine::Event<PopupType, bool, bool>;

    /// A popup waiting for its turn.
    struct PendingPopup {
        virtual ~PendingPopup() = default;
        PopupType m_Type = PopupType::NEW_SHARDABLE;
        /// True: the popup stays until the player closes it; false: it gives way at once to the next.
        bool m_WaitClose = true;
    };

    /// The announcement of a newly unlocked unit.
    struct PendingNewShardablePopup : PendingPopup {
        std::string m_HeaderText;
        std::string m_NameText;
        std::string m_Icon;
    };

    using SingletonMB::SingletonMB;

    OnPopupDisplay onPopupDisplay;

    /// The manager's values in content/ui/PopupManager.json.
    static const PanelDeclaration<PopupManager>& Declaration();
    /// The template of the new-unit content shown inside the info popup.
    void SetNewShardableUIPrefab(std::string _Template) { m_NewShardableUIPrefab = std::move(_Template); }

    void RegisterNewShardablePopup(const std::string& _HeaderText, const std::string& _NameText,
                                   const std::string& _Icon);
    void RegisterPopup(std::shared_ptr<PendingPopup> _PendingPopup, bool _WaitClose);
    void RegisterPopup(PopupType _PopupType, bool _WaitClose);

    bool IsDisplayingPopup() const { return m_IsDisplayingPopup; }
    bool IsInitialized() const { return m_Initialized; }
    int GetPendingCount() const { return static_cast<int>(m_PendingPopups ? m_PendingPopups->size() : 0); }

    /// The chapter flow started its initialisation: popups may show from now on.
    void OnInitStarted();
    /// The player closed the info popup.
    void OnPopupHidden();

protected:
    void Awake() override;

private:
    /// Shows the head of the queue; false when there is nothing to show.
    bool ShowNextPopup();
    void MoveToNextPopup();
    /// Puts a new-unit popup on screen; false (logged) when it cannot be shown.
    bool DisplayNewShardable(const PendingPopup& _Popup);

    std::string m_NewShardableUIPrefab;
    bool m_Initialized = false;
    std::optional<std::deque<std::shared_ptr<PendingPopup>>> m_PendingPopups;
    bool m_IsDisplayingPopup = false;
    std::shared_ptr<PendingPopup> m_Popup;
    /// Joined while the shown popup is waited for until the player closes it.
    engine::Subscription m_PopupHidden;
};

} // namespace game

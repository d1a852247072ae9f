/*
 * Finds, shows and hides popups from one static list and works out where they slide from and to.
 * Awake sets the static root pointers and lists the container's popups; popups created elsewhere
 * join through Register. GetPosBy measures against the root rectangle and PopupBase calls it for
 * every slide, so the roots must follow the manager in charge.
 */
#include "ui_kit/UIManager.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "ui/RectTransform.h"

#include <algorithm>

namespace Pellam {

namespace {

void LogPositionError(const tf::RectTransform* rect, std::string_view message) {
    const std::string name = rect ? rect->gameObject().name() : std::string("(none)");
    tf::Log::Error("[UIManager] GetPosition: " + name + " " + std::string(message));
}

} // namespace

UIManager::~UIManager() {
    // Each static is cleared only if it still belongs to this manager, since another may have
    // taken over. The list is left alone because popups remove themselves.
    if (Instance == this) Instance = nullptr;
    if (RootTransform == &transform()) RootTransform = nullptr;
    if (ownRect && RootRectTransform == ownRect) RootRectTransform = nullptr;
}

void UIManager::Awake() {
    ownRect = gameObject().GetComponent<tf::RectTransform>();
    if (!ownRect) ownRect = &gameObject().AddComponent<tf::RectTransform>(); // the edge positions need one
    // A manager of another engine (engines side by side in tests and tools) is no rival: take over.
    const bool rival = Instance && Instance != this && &Instance->engine() == &engine();
    if (rival) engine().Destroy(gameObject());
    // Clearing the roots lets the lines below adopt this manager's own. When the earlier manager
    // belongs to the same engine, the roots stay with it and only Instance changes.
    if (Instance && !rival) {
        RootTransform = nullptr;
        RootRectTransform = nullptr;
    }
    Instance = this;
    if (!RootTransform) RootTransform = &transform();
    if (!RootRectTransform) RootRectTransform = ownRect;
    AddPopupList();
}

// Looks only at the direct children of the first child; popups nested deeper join when they are
// first shown.
void UIManager::AddPopupList() {
    if (transform().childCount() == 0) return;
    const tf::Transform& container = transform().GetChild(0);
    for (std::size_t i = 0; i < container.childCount(); ++i)
        if (auto* popup = container.GetChild(i).gameObject().GetComponent<PopupBase>())
            PopupList.push_back(popup);
}

void UIManager::Register(PopupBase& popup) {
    if (std::find(PopupList.begin(), PopupList.end(), &popup) == PopupList.end()) PopupList.push_back(&popup);
}

void UIManager::Forget(PopupBase& popup) {
    std::erase(PopupList, &popup);
}

PopupBase* UIManager::Find(PopupKey key) {
    for (PopupBase* popup : PopupList)
        if (popup->AnswersTo(key)) return popup;
    return nullptr;
}

void UIManager::Show(PopupKey key, Callback onShowStart, Callback onShowComplete, float delay, bool hideAll) {
    // With the default exit time of 0.175 s, the other popups finish leaving about when the new
    // entry starts, provided game time runs at normal speed.
    if (delay == -1.0f) delay = kDefaultDelay;
    if (!hideAll) {
        StartRoutine(DoShowPopup(key, std::move(onShowStart), std::move(onShowComplete), delay));
        return;
    }
    // By index: a popup shown here may join the list while it is walked.
    for (std::size_t i = 0; i < PopupList.size(); ++i) {
        PopupBase* popup = PopupList[i];
        if (popup->AnswersTo(key)) {
            if (delay != 0)
                StartRoutine(DoShowPopup(key, onShowStart, onShowComplete, delay));
            else
                popup->Show(onShowStart, onShowComplete, {});
        } else if (popup->isActiveAndEnabled()) {
            popup->Hide();
        }
    }
}

tf::Routine UIManager::DoShowPopup(PopupKey key, Callback onShowStart, Callback onShowComplete, float delay) {
    co_await tf::WaitSeconds{delay};
    // Looked up after the wait, so a popup destroyed meanwhile is not touched and, without
    // hideAll, one that joined meanwhile is found.
    if (PopupBase* popup = Find(key)) popup->Show(std::move(onShowStart), std::move(onShowComplete), {});
}

glm::vec2 UIManager::GetPosBy(const tf::RectTransform* rectTransform, MoveDirection position) {
    // Restores roots that were cleared, for instance by the destruction of the manager that owned
    // them.
    if ((!RootTransform || !RootRectTransform) && Instance) {
        RootTransform = &Instance->transform();
        RootRectTransform = Instance->ownRect;
    }
    if (!rectTransform) {
        LogPositionError(rectTransform, "has no RectTransform");
        return glm::vec2(0.0f);
    }
    if (position == MoveDirection::ParentPosition)
        return RootRectTransform ? RootRectTransform->anchoredPosition() : glm::vec2(0.0f);
    if (!RootRectTransform) {
        LogPositionError(rectTransform, "cannot be placed: there is no UIManager root rectangle");
        return glm::vec2(0.0f);
    }
    const glm::vec2 root = RootRectTransform->size();
    const glm::vec2 size = rectTransform->size();
    const glm::vec2 pivot = rectTransform->pivot();
    // Half the root plus the popup's share on one side of its pivot. With a 1920x1080 root and an
    // 800x600 popup anchored at the centre with a centred pivot, w is 960 + 400 = 1360 and h is
    // 540 + 300 = 840. At the top edge the popup's lower side then sits at 840 - 300 = 540,
    // exactly the root's upper side.
    const float w = root.x * 0.5f + size.x * pivot.x;
    const float h = root.y * 0.5f + size.y * pivot.y;
    const glm::vec2 s = startAnchoredPosition2D;
    switch (position) {
    case MoveDirection::TopScreenEdge:
        return {s.x, h};
    case MoveDirection::BottomScreenEdge:
        return {s.x, -h};
    case MoveDirection::RightScreenEdge:
        return {w, s.y};
    case MoveDirection::LeftScreenEdge:
        return {-w, s.y};
    // ParentPosition returned earlier, so only a value outside the enum gets here.
    default:
        break;
    }
    tf::Log::Warning(
        "[UIManager] This should not happen! DoMoveIn in UIAnimator went to the default setting!");
    return glm::vec2(0.0f);
}

} // namespace Pellam

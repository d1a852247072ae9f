#pragma once
/// Handler interfaces of the UI event system. A component implements the ones it wants; the event
/// system calls them on active, enabled components only. Enter and exit go to every object between
/// the old and the new target; the others go to the nearest object (the target or an ancestor) that
/// has a handler for them.

#include "ui/EventData.h"

namespace tf {

#define TF_UI_HANDLER(Interface, Method, Data)                                                               \
    class Interface {                                                                                        \
    public:                                                                                                  \
        virtual void Method(Data& eventData) = 0;                                                            \
                                                                                                             \
    protected:                                                                                               \
        ~Interface() = default;                                                                              \
    }

TF_UI_HANDLER(IPointerEnterHandler, OnPointerEnter, PointerEventData);
TF_UI_HANDLER(IPointerExitHandler, OnPointerExit, PointerEventData);
TF_UI_HANDLER(IPointerDownHandler, OnPointerDown, PointerEventData);
TF_UI_HANDLER(IPointerUpHandler, OnPointerUp, PointerEventData);
TF_UI_HANDLER(IPointerClickHandler, OnPointerClick, PointerEventData);
TF_UI_HANDLER(IInitializePotentialDragHandler, OnInitializePotentialDrag, PointerEventData);
TF_UI_HANDLER(IBeginDragHandler, OnBeginDrag, PointerEventData);
TF_UI_HANDLER(IDragHandler, OnDrag, PointerEventData);
TF_UI_HANDLER(IEndDragHandler, OnEndDrag, PointerEventData);
TF_UI_HANDLER(IScrollHandler, OnScroll, PointerEventData);
TF_UI_HANDLER(ISelectHandler, OnSelect, BaseEventData);
TF_UI_HANDLER(IDeselectHandler, OnDeselect, BaseEventData);
/// Sent every frame to the selected object (text entry reads its keys here).
TF_UI_HANDLER(IUpdateSelectedHandler, OnUpdateSelected, BaseEventData);

#undef TF_UI_HANDLER

} // namespace tf

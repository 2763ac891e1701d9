#pragma once
// A live view re-renders its texts, direction-dependent pieces and colours in place when the
// language or the palette changes; the root view calls refreshView() on every live widget.
// Widgets are not recreated, so typed text and selections survive the switch.
class LiveView {
public:
    virtual ~LiveView() = default;
    virtual void refreshView() = 0;
};

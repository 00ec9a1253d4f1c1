#pragma once
// Lets a widget answer the clicks of the push button on its own node, the binding most widgets
// are authored with. The widget tries when it is created and again before its first frame, so
// the button may be added before or after it.
//
//   void OnCreated() override { click.Bind(this, &ButtonClickAndEventCall::ButtonClick); }
//   void OnStarted() override { click.Bind(this, &ButtonClickAndEventCall::ButtonClick); }

#include "engine/core/Node.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"

class ClickBinding {
public:
    // Binds once; later calls do nothing. The listener holds the widget weakly, so a widget
    // destroyed before its button is simply no longer called.
    template <class T>
    void Bind(T* widget, void (T::*operation)()) {
        if (bound) return;
        auto* button = widget->node()->template GetComponent<engine::ui::Button>();
        if (!button) return;
        button->AddListener([target = engine::Ref<T>(widget), operation] {
            if (T* w = target.Get()) (w->*operation)();
        });
        bound = true;
    }
    bool isBound() const { return bound; }

private:
    bool bound = false;
};

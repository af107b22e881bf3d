#pragma once

#include <vector>

#include "platform/engine/Object.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/widgets/Widget.h"

namespace TorvaneInt::UI {

// One recycled widget of a UIBigDataScroller and the data index it shows now.
class UIScrollerElement {
public:
    // Throws ArgumentNullError("widget") without a widget.
    UIScrollerElement(toolkit::Widget* widget, int startIndex);

    // Null once the widget is destroyed.
    toolkit::Widget* Widget() const { return widget_.Get(); }
    engine::SceneObject* gameObject() const { return object_.Get(); }
    int Index() const { return index_; }
    void SetIndex(int index) { index_ = index; }

    // Looked up on the element's object; null or empty once it is destroyed.
    template <class T>
    T* GetComponent() const {
        engine::SceneObject* object = gameObject();
        return object ? object->GetComponent<T>() : nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        engine::SceneObject* object = gameObject();
        return object ? object->GetComponents<T>() : std::vector<T*>{};
    }

private:
    engine::Ref<toolkit::Widget> widget_;
    engine::Ref<engine::SceneObject> object_;
    int index_;
};

}  // namespace TorvaneInt::UI

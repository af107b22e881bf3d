/*
 * Makes the framework's components known to a type registry by calling each class's own Register
 * in a fixed order.
 */
#include "ui/framework/FrameworkTypes.h"

#include "ui/framework/FPSLabelScript.h"
#include "ui/framework/SimpleUIFrom.h"
#include "ui/framework/UIBigDataScroller.h"
#include "ui/framework/UIButtonURL.h"
#include "ui/framework/UIForm.h"
#include "ui/framework/UIFormOverallBackgroundComponent.h"
#include "ui/framework/UIFormsContainer.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UIScrollerNumberedList.h"
#include "ui/framework/UITab.h"

namespace TorvaneInt::UI {

void RegisterFrameworkTypes(engine::TypeRegistry& types) {
    // Bases before the types that inherit their fields.
    UIForm::Register(types);
    // Names UIForm as its base, so it has to follow it.
    SimpleUIFrom::Register(types);
    UIFormsContainer::Register(types);
    UIFormOverallBackgroundComponent::Register(types);
    UIManager::Register(types);
    UITab::Register(types);
    // Its base is the toolkit's ScrollView, which must already be registered when this function is
    // called.
    UIBigDataScroller::Register(types);
    UIScrollerNumberedList::Register(types);
    FPSLabelScript::Register(types);
    UIButtonURL::Register(types);
}

}  // namespace TorvaneInt::UI

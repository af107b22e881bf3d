/*
 * Gathers the component registrations of the form framework into one call that runs each type's
 * static Register() in turn. SimpleUIFrom names UIForm as its base, so UIForm goes first; the
 * scroller names the toolkit's ScrollView, which has to be registered before this call.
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

void RegisterFrameworkTypes() {
    // Bases before the types that inherit their fields.
    UIForm::Register();
    SimpleUIFrom::Register();
    UIFormsContainer::Register();
    UIFormOverallBackgroundComponent::Register();
    UIManager::Register();
    UITab::Register();
    UIBigDataScroller::Register();
    UIScrollerNumberedList::Register();
    FPSLabelScript::Register();
    UIButtonURL::Register();
}

}  // namespace TorvaneInt::UI

/*
 * Registers the component and binds its inherited show and hide operations by name.
 */
#include "unused/PreviousBtnScript.h"

#include "engine/core/ComponentRegistry.h"

namespace wp {

WP_COMPONENT(PreviousBtnScript, t) {
    t.op("showBtn", &PreviousBtnScript::showBtn).op("hideBtn", &PreviousBtnScript::hideBtn);
}

}  // namespace wp

/*
 * Makes the button's show and hide calls available to scenes by name.
 */
#include "unused/NextBtnScript.h"

#include "engine/core/ComponentRegistry.h"

namespace wp {

WP_COMPONENT(NextBtnScript, t) {
    t.op("showBtn", &NextBtnScript::showBtn).op("hideBtn", &NextBtnScript::hideBtn);
}

}  // namespace wp

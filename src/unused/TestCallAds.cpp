/*
 * Posts the header's eight points as one QuestionOver message when the bound callAds operation
 * runs.
 */
#include "unused/TestCallAds.h"

#include "app/Messages.h"
#include "engine/bus/MessageBus.h"
#include "engine/core/ComponentRegistry.h"

namespace wp {

WP_COMPONENT(TestCallAds, t) {
    t.op("callAds", &TestCallAds::callAds);
}

void TestCallAds::callAds() {
    MessageBus::post(this, msg::QuestionOver, kPoints);
}

}  // namespace wp

/*
 * Holds one SDK object per network in a function-local static, created on the first request if
 * nothing has been installed.
 */
#include "ads/sdk/AdSdks.h"

#include "ads/sdk/house/HouseFirstAdSdk.h"
#include "ads/sdk/house/HouseSecondAdSdk.h"

namespace wp {

namespace {
std::unique_ptr<FirstAdSdk>& firstSlot() {
    static std::unique_ptr<FirstAdSdk> sdk;
    return sdk;
}
std::unique_ptr<SecondAdSdk>& secondSlot() {
    static std::unique_ptr<SecondAdSdk> sdk;
    return sdk;
}
}  // namespace

FirstAdSdk& AdSdks::first() {
    if (!firstSlot()) firstSlot() = std::make_unique<HouseFirstAdSdk>();
    return *firstSlot();
}

SecondAdSdk& AdSdks::second() {
    if (!secondSlot()) secondSlot() = std::make_unique<HouseSecondAdSdk>();
    return *secondSlot();
}

// The object held before is destroyed, so references obtained earlier from first() must not be
// used after this.
void AdSdks::installFirst(std::unique_ptr<FirstAdSdk> sdk) {
    firstSlot() = std::move(sdk);
}

void AdSdks::installSecond(std::unique_ptr<SecondAdSdk> sdk) {
    secondSlot() = std::move(sdk);
}

}  // namespace wp

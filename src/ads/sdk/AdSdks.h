#pragma once
// Which implementation of each advertising network the adapters talk to. Until one is
// installed, the house-advert networks serve (adverts from the game's advert service, shown
// over the game). Tests install recording fakes; a phone build installs the real SDKs.
#include <memory>

#include "ads/sdk/FirstAdSdk.h"
#include "ads/sdk/SecondAdSdk.h"

namespace wp {

class AdSdks {
  public:
    static FirstAdSdk& first();
    static SecondAdSdk& second();
    // nullptr: back to the house-advert network.
    static void installFirst(std::unique_ptr<FirstAdSdk> sdk);
    static void installSecond(std::unique_ptr<SecondAdSdk> sdk);
};

}  // namespace wp

#pragma once
// The grown-ups' advert switch, kept in the preference store. While the adverts are off the
// ad scheduler answers no at every check and neither network is asked to load or show
// anything.
namespace wp {

class AdvertsSwitch {
  public:
    static bool off();
    static void setOff(bool off);
};

}  // namespace wp

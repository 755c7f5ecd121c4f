#pragma once
// Finds out once, at start, whether the device is online: one HTTP GET of the check
// address (a service name of the services file, or a full address, set on the scene). An
// error writes "no net" and posts "OnNetWorkCheck" false; an answer writes "yes net" and
// posts true. Nothing repeats it in that run.
#include <string>

#include "engine/core/Component.h"

namespace wp {

class NetWorkCheck : public Component {
  public:
    std::string address = "networkCheck";

    void start() override;

  private:
    Routine check();
};

}  // namespace wp

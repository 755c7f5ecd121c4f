#pragma once
// The origin of an http(s) address: "scheme://host:port" with the host in lower case and the
// port always told, as the transfer itself reads the address (curl natively, the browser's
// URL parser in the browser build), so what is compared is what would be connected to.
// Nothing for anything else.
#include <optional>
#include <string>

namespace wp {

std::optional<std::string> urlOrigin(const std::string& url);

}  // namespace wp

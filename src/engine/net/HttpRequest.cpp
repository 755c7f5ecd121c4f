#include "engine/net/HttpRequest.h"

#include "engine/content/Picture.h"
#include "engine/platform/PictureCodec.h"

namespace wp {

void HttpRequest::finish(long status, std::string body, std::string error) {
    status_ = status;
    body_ = std::move(body);
    error_ = std::move(error);
    done_ = true;
}

void HttpRequest::notify() {
    if (cancelled_) return;
    // Moved out first, so a callback that holds this request does not keep itself alive
    // through it, and runs once only.
    auto cb = std::move(callback_);
    callback_ = nullptr;
    if (cb) cb(*this);
}

void HttpRequest::cancel() {
    cancelled_ = true;
    callback_ = nullptr;
}

std::shared_ptr<Picture> HttpRequest::picture() const {
    if (decoded_ || !done_) return picture_;
    decoded_ = true;
    picture_ = PictureCodec::decode(body_, url_);
    return picture_;
}

}  // namespace wp

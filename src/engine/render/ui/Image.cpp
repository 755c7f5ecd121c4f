/*
 * Keeps the loaded picture in step with a path that code may change at any time. currentPicture()
 * loads on demand when the path differs from the one last loaded, and setPicture() sets both paths
 * together so that its picture is not replaced by a load.
 */
#include "engine/render/ui/Image.h"

#include <algorithm>

#include "engine/content/ContentLoader.h"
#include "engine/content/Picture.h"

namespace wp {

WP_COMPONENT(Image, t) {
    t.field("picture", &Image::picture)
        .field("color", &Image::color)
        .field("filled", &Image::filled)
        .field("fillAmount", &Image::fillAmount)
        .field("preserveAspect", &Image::preserveAspect)
        .field("raycastTarget", &Image::raycastTarget);
    UIElement::rectFields(t);
}

void Image::setFillAmount(float f) {
    fillAmount = std::clamp(f, 0.f, 1.f);
}

void Image::setPicture(std::shared_ptr<const Picture> p) {
    if (!p) {
        picture.clear();
        pic_.reset();
        loadedPath_.clear();
        return;
    }
    // The name must not be empty, or currentPicture() would drop the picture.
    picture = p->path.empty() ? std::string("(downloaded)") : p->path;
    loadedPath_ = picture;
    pic_ = std::move(p);
}

const std::shared_ptr<const Picture>& Image::currentPicture() {
    if (picture.empty()) {
        pic_.reset();
        loadedPath_.clear();
    } else if (!pic_ || loadedPath_ != picture) {
        loadedPath_ = picture;
        pic_ = ContentLoader::instance().picture(picture);
    }
    return pic_;
}

bool Image::drawsSomething() {
    if (!isActiveAndEnabled() || color.a <= 0) return false;
    // Clamped again because the field can be set without setFillAmount().
    if (filled && std::clamp(fillAmount, 0.f, 1.f) <= 0) return false;
    const auto& pic = currentPicture();
    // No picture means a plain rectangle, which does draw; a loaded but empty one does not.
    return !pic || !pic->empty();
}

}  // namespace wp

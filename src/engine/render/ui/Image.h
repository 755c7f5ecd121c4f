#pragma once
// A picture on a canvas, stretched over its rectangle (or fitted inside it with
// "preserveAspect"). Without a picture path it is a plain rectangle of its colour, for
// panels and keys. A filled image shows only the left "fillAmount" (0..1) of itself: the
// loading bar.
//
// Scene fields: "picture", "color", "filled", "fillAmount", "preserveAspect",
// "raycastTarget" (takes touches, so they do not reach what is under it; default on), and
// the rectangle fields of UIElement.
#include <memory>
#include <string>

#include "engine/render/ui/UIElement.h"

namespace wp {

struct Picture;

class Image : public UIElement {
  public:
    std::string picture;
    Color color;
    bool filled = false;
    float fillAmount = 1;
    bool preserveAspect = false;
    bool raycastTarget = true;

    void setFillAmount(float f);
    // Shows a picture made while the game runs (a download) instead of a content file;
    // `picture` then names it by its own path. nullptr goes back to a plain rectangle.
    void setPicture(std::shared_ptr<const Picture> p);
    // The picture shown: nullptr for a plain rectangle, an empty slot for a missing file.
    const std::shared_ptr<const Picture>& currentPicture();
    bool isPlainRectangle() const { return picture.empty(); }
    // True when it puts pixels on the canvas (ignoring where).
    bool drawsSomething();

    bool blocksPointer() const override { return raycastTarget; }

  private:
    std::shared_ptr<const Picture> pic_;
    std::string loadedPath_;
};

}  // namespace wp

/*
 * Drives the page where a family's children are added, renamed, recoloured and removed. Two values
 * steer it: the row chosen and the colour chosen. The colour is a pending choice, written to
 * ChildProfiles by addChild() or renameChild(). After a change show() repaints rows, dots and
 * buttons from these two values and the profiles. Scene objects are looked up by name at each use,
 * and a missing one is skipped.
 */
#include "settings/ChildrenTab.h"

#include "app/AudioManager.h"
#include "app/ChildProfiles.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/render/ui/Image.h"
#include "engine/render/ui/InputField.h"
#include "engine/render/ui/Text.h"

namespace wp {

WP_COMPONENT(ChildrenTab, t) {
    t.op("select", &ChildrenTab::select)
        .op("chooseColour", &ChildrenTab::chooseColour)
        .op("addChild", &ChildrenTab::addChild)
        .op("renameChild", &ChildrenTab::renameChild)
        .op("askRemove", &ChildrenTab::askRemove)
        .op("confirmRemove", &ChildrenTab::confirmRemove)
        .op("cancelRemove", &ChildrenTab::cancelRemove);
}

namespace {

// Inactive objects have to be found too: this page switches off rows, buttons and the remove
// question itself, and must find them again to switch them on.
GameObject* named(const std::string& name) {
    return GameObject::findIncludingInactive(name);
}

template <class T>
T* part(const std::string& name) {
    GameObject* o = named(name);
    return o ? o->getComponent<T>() : nullptr;
}

std::string dotPicture(int colour) {
    return "pictures/children/dot-" + std::to_string(colour);
}

}  // namespace

// Each opening starts afresh on the child who is playing. selected_ is set first because the
// colour and the name field are read through it, and a remove question left open last time is
// closed.
void ChildrenTab::onEnable() {
    selected_ = ChildProfiles::current();
    colour_ = ChildProfiles::children()[std::size_t(selected_)].colour;
    clearField();
    if (GameObject* ask = named("RemoveAsk")) ask->setActive(false);
    note("");
    show();
}

void ChildrenTab::show() {
    const int n = ChildProfiles::count();
    for (int i = 0; i < ChildProfiles::kMaxChildren; ++i) {
        const std::string k = std::to_string(i);
        if (GameObject* row = named("ChildRow" + k)) row->setActive(i < n);
        // Rows past the last child have no entry in children(), so they must be left before the
        // lookups below.
        if (i >= n) continue;
        if (auto* t = part<Text>("ChildRowName" + k)) t->text = ChildProfiles::shownName(i);
        if (auto* image = part<Image>("ChildRow" + k))
            image->color = i == selected_ ? Color{1, 1, 1, 1} : Color{1, 1, 1, 0.45f};
        if (auto* dot = part<Image>("ChildRowDot" + k))
            dot->setPicture(ContentLoader::instance().picture(
                dotPicture(ChildProfiles::children()[std::size_t(i)].colour)));
    }
    // The dots show the pending colour_, which can differ from the dot in the chosen row until it
    // is stored.
    for (int c = 0; c < ChildProfiles::kColours; ++c)
        if (auto* dot = part<Image>("ColourDot" + std::to_string(c)))
            dot->color = c == colour_ ? Color{1, 1, 1, 1} : Color{1, 1, 1, 0.4f};
    if (GameObject* add = named("AddChildBtn")) add->setActive(n < ChildProfiles::kMaxChildren);
    // The last child cannot be removed; askRemove() keeps the same limit.
    if (GameObject* remove = named("RemoveChildBtn")) remove->setActive(n > 1);
}

void ChildrenTab::note(const std::string& text) {
    if (auto* t = part<Text>("ChildrenNote")) t->text = text;
}

// The field starts empty, so that what is typed is the whole name, with the chosen child's
// name shown grey behind it.
void ChildrenTab::clearField() {
    auto* field = part<InputField>("ChildNameField");
    if (!field) return;
    field->setText("");
    const std::string& name = ChildProfiles::children()[std::size_t(selected_)].name;
    field->placeholder = name.empty() ? "name" : name;
}

// The name in the field as it will be kept, with a note when it had to be cut.
std::string ChildrenTab::typedName() {
    auto* field = part<InputField>("ChildNameField");
    // A missing field counts as an empty name.
    const ChildProfiles::Name name = ChildProfiles::cleanName(field ? field->text : "");
    // Callers clear the note before they call this; clearing it afterwards would wipe this
    // message.
    if (name.cut) note("Names are at most 20 letters: kept as \"" + name.text + "\"");
    return name.text;
}

void ChildrenTab::select(int row) {
    if (row < 0 || row >= ChildProfiles::count()) return;
    AudioManager::playPopButton();
    selected_ = row;
    // The dots move to the new child's colour, so a rename without touching them leaves that
    // colour as it was.
    colour_ = ChildProfiles::children()[std::size_t(row)].colour;
    clearField();
    note("");
    show();
}

void ChildrenTab::chooseColour(int colour) {
    if (colour < 0 || colour >= ChildProfiles::kColours) return;
    AudioManager::playPopButton();
    colour_ = colour;
    show();
}

void ChildrenTab::addChild() {
    AudioManager::playPopButton();
    note("");
    // The dots start out on the chosen child's colour. Left there, the new child would share
    // it, and a child who cannot read could not tell the two apart on the chooser: the new
    // child then gets a colour no child has.
    const ChildProfiles::Child& chosen = ChildProfiles::children()[std::size_t(selected_)];
    int colour = colour_;
    // If the chosen child has colour 0, the dots still stand on 0 and colours 0 and 2 are taken,
    // the new child gets 1. With no colour free it shares the chosen one after all.
    if (colour == chosen.colour) colour = unusedColour().value_or(colour);
    const auto added = ChildProfiles::add(typedName(), colour);
    if (!added) {
        // This replaces a note about a cut name that typedName() may just have written.
        note("A family can have at most 4 children here.");
        return;
    }
    // The new child becomes the chosen one, so a rename straight after acts on it.
    selected_ = *added;
    colour_ = ChildProfiles::children()[std::size_t(selected_)].colour;
    clearField();
    show();
}

// Gives the lowest colour no child has, or nullopt when each colour is taken.
std::optional<int> ChildrenTab::unusedColour() {
    for (int c = 0; c < ChildProfiles::kColours; ++c) {
        bool used = false;
        for (const ChildProfiles::Child& child : ChildProfiles::children())
            used = used || child.colour == c;
        if (!used) return c;
    }
    return std::nullopt;
}

void ChildrenTab::renameChild() {
    AudioManager::playPopButton();
    note("");
    // An empty field keeps the name: only the colour changes.
    const std::string name = typedName();
    if (!name.empty()) ChildProfiles::rename(selected_, name);
    ChildProfiles::setColour(selected_, colour_);
    clearField();
    show();
}

void ChildrenTab::askRemove() {
    if (ChildProfiles::count() < 2) return;
    AudioManager::playPopButton();
    if (auto* t = part<Text>("RemoveAskText"))
        t->text = "Remove " + ChildProfiles::shownName(selected_) +
                  " and all their progress, stickers and recordings?";
    if (GameObject* ask = named("RemoveAsk")) ask->setActive(true);
}

void ChildrenTab::confirmRemove() {
    AudioManager::playPopButton();
    // The name is read before the removal, because afterwards this index no longer stands for the
    // removed child.
    const std::string gone = ChildProfiles::shownName(selected_);
    if (GameObject* ask = named("RemoveAsk")) ask->setActive(false);
    // When nothing was removed the question is closed, and the selection and rows stay as they
    // were.
    if (!ChildProfiles::remove(selected_)) return;
    selected_ = ChildProfiles::current();
    colour_ = ChildProfiles::children()[std::size_t(selected_)].colour;
    clearField();
    note(gone + " was removed.");
    show();
}

void ChildrenTab::cancelRemove() {
    AudioManager::playPopButton();
    if (GameObject* ask = named("RemoveAsk")) ask->setActive(false);
}

}  // namespace wp

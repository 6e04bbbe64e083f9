#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/UiLayout.h"

namespace eng {

class Canvas;
class Scene;

// The objects made from a layout, found by the names code binds to.
class UiLayoutBuild {
public:
    // "{key}" -> value, for a layout made as a template.
    using Values = std::vector<std::pair<std::string, std::string>>;

    // Makes the layout's widgets under `parent`, in file order.
    static UiLayoutBuild Under(std::shared_ptr<const UiLayout> layout, GameObject& parent,
                               const Values& values = {});
    // Makes the layout's own screen canvas at the top of the scene, then its widgets on it;
    // a layout without a canvas gets one named after nothing (order 0).
    static UiLayoutBuild OnCanvas(std::shared_ptr<const UiLayout> layout, Scene& scene);

    const UiLayout* layout() const { return layout_.get(); }
    // The canvas made by OnCanvas, else nullptr.
    Canvas* canvas() const { return canvas_; }
    // What the widgets hang from: the canvas's object, or the parent given.
    GameObject* root() const { return root_; }

    // The first object made for a widget called `name`, or nullptr.
    GameObject* Find(std::string_view name) const;
    template <class T>
    T* Get(std::string_view name) const {
        GameObject* o = Find(name);
        return o ? o->GetComponent<T>() : nullptr;
    }

private:
    void Make(const UiLayout::Widget& w, GameObject& parent, const Values& values);

    std::shared_ptr<const UiLayout> layout_;
    Canvas* canvas_ = nullptr;
    GameObject* root_ = nullptr;
    // Names as made (after the values went in).
    std::vector<std::pair<std::string, GameObject*>> made_;
};

}  // namespace eng

/*
 * Keeps the list of live widgets and counts the pointers holding each one. Only the first press
 * and the last release change the look and call the begin and end hooks, while each release may
 * click.
 */
#include "engine/ui/Selectable.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputQueue.h"

namespace eng {

namespace detail {
// A function-local static is built on first use, so widgets constructed during static
// initialisation find it ready.
std::vector<Selectable*>& LiveSelectables() {
    static std::vector<Selectable*> live;
    return live;
}
}  // namespace detail

namespace {
std::uint64_t nextSerial = 1;
}

Selectable::Selectable() : serial_(nextSerial++) { detail::LiveSelectables().push_back(this); }

Selectable::~Selectable() {
    std::erase(detail::LiveSelectables(), this);
    InputQueue::Get().Forget(this);
}

bool Selectable::IsAlive(const Selectable* s, std::uint64_t serial) {
    if (!s) return false;
    const auto& live = detail::LiveSelectables();
    // The address is looked up before the serial is read, since s may dangle; the serial then
    // tells apart a new widget at a reused address.
    return std::find(live.begin(), live.end(), s) != live.end() && s->serial_ == serial;
}

void Selectable::SetInteractable(bool on) {
    interactable_ = on;
    RefreshLook();
}

Graphic* Selectable::targetGraphic() const {
    return targetGraphic_ ? targetGraphic_ : gameObject().GetComponent<Graphic>();
}

const std::string& Selectable::binding() const { return BindingNames::Name(bindingId_); }

void Selectable::SetBinding(std::string_view name) { bindingId_ = BindingNames::Intern(name); }

void Selectable::RefreshLook() {
    Graphic* g = targetGraphic();
    if (!g) return;
    g->SetStateTint(!interactable_ ? disabledColor : (pressCount_ > 0 ? pressedColor : normalColor));
}

void Selectable::PointerDown(Vec2 canvasPos) {
    if (++pressCount_ == 1) {
        RefreshLook();
        OnPressBegin();
    }
    OnPointerDown(canvasPos);
}

void Selectable::PointerUp(bool over) {
    if (pressCount_ <= 0) return;
    if (--pressCount_ == 0) {
        RefreshLook();
        OnPressEnd();
    }
    // Checked at release, so a widget disabled while held ends its press without a click.
    if (over && interactable_ && isActiveAndEnabled()) OnClick();
}

}  // namespace eng

#pragma once
// What the hub needs of the menus at start-up, so the app layer needs no menu code: the menu
// manager implements it, and the hub calls it in its place in the start-up sequence.

namespace Zavo::Managers {

class MenuStartup {
public:
    virtual ~MenuStartup() = default;
    virtual void Initialize() = 0;
};

}  // namespace Zavo::Managers

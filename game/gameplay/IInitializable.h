#pragma once
// Level components that start through the level initialiser (LevelInitializableCheck) instead of
// on their own: the initialiser calls Initialize on each, in scene order.

class IInitializable {
public:
    virtual ~IInitializable() = default;
    virtual void Initialize() = 0;
};

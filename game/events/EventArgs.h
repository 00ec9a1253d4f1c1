#pragma once
// Payloads of bus events. Every payload derives from EventArgs; an event raised without one passes
// nullptr. Handlers cast to the payload their event carries:
//
//   void OnLevelStart(EventArgs* args) { int level = static_cast<IntArgs*>(args)->value; }
//
// AppendFields writes the fields as "name=value" pairs in declaration order (event traces).

#include <string>

#include "engine/core/Vector.h"
#include "game/events/LoadSceneType.h"

namespace Zavo::Managers::Events {

class EventArgs {
public:
    EventArgs() = default;
    virtual ~EventArgs() = default;

    // Appends " name=value" for each field; the base has none.
    virtual void AppendFields(std::string& out) const { (void)out; }
};

class BoolArgs : public EventArgs {
public:
    explicit BoolArgs(bool value) : value(value) {}
    void AppendFields(std::string& out) const override;

    bool value;
};

class IntArgs : public EventArgs {
public:
    explicit IntArgs(int value) : value(value) {}
    void AppendFields(std::string& out) const override;

    int value;
};

class FloatArgs : public EventArgs {
public:
    explicit FloatArgs(float value) : value(value) {}
    void AppendFields(std::string& out) const override;

    float value;
};

class CurrencyArgs : public EventArgs {
public:
    CurrencyArgs(int currencyId, int changeAmount, bool addIncrementally)
        : currencyId(currencyId), changeAmount(changeAmount), addIncrementally(addIncrementally) {}
    void AppendFields(std::string& out) const override;

    int currencyId;  // index into the currency table
    int changeAmount;
    bool addIncrementally;  // counter steps to the new amount instead of jumping
};

class LevelLoadedArgs : public EventArgs {
public:
    LevelLoadedArgs(::LoadSceneType loadSceneType, int tutorialLevelCount, int totalLevelCount,
                    bool shuffle, bool sceneMode, bool useManagerSceneLightSettings)
        : LoadSceneType(loadSceneType),
          tutorialLevelCount(tutorialLevelCount),
          totalLevelCount(totalLevelCount),
          shuffle(shuffle),
          sceneMode(sceneMode),
          useManagerSceneLightSettings(useManagerSceneLightSettings) {}
    void AppendFields(std::string& out) const override;

    ::LoadSceneType LoadSceneType;
    int tutorialLevelCount;
    int totalLevelCount;
    bool shuffle;
    bool sceneMode;
    bool useManagerSceneLightSettings;
};

class Vector3Args : public EventArgs {
public:
    Vector3Args() = default;
    explicit Vector3Args(engine::Vec3 v) : x(v.x), y(v.y), z(v.z) {}
    Vector3Args(float x, float y, float z) : x(x), y(y), z(z) {}
    void AppendFields(std::string& out) const override;

    void FromVector(engine::Vec3 v) {
        x = v.x;
        y = v.y;
        z = v.z;
    }
    void Reset() { x = y = z = 0; }
    engine::Vec3 ToVector() {
        toVector3 = {x, y, z};
        return toVector3;
    }

    float x = 0;
    float y = 0;
    float z = 0;

private:
    engine::Vec3 toVector3{};
};

}  // namespace Zavo::Managers::Events

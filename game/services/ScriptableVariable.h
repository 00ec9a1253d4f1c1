#pragma once
// Tuning values that a remote provider may override, asked for through the hub's remote-config
// seam with their present value as the default.
//
//   IntVariable lives;  lives.name = "lives";  lives.value = 3;
//   lives.GetFromRemote();     // keeps 3 while no provider answers

#include <string>

class ScriptableVariable {
public:
    virtual ~ScriptableVariable() = default;
    std::string name;

    virtual void GetFromRemote() {}
};

class BoolVariable : public ScriptableVariable {
public:
    bool value = false;
    void GetFromRemote() override;
};

class FloatVariable : public ScriptableVariable {
public:
    float value = 0;
    void GetFromRemote() override;
};

class IntVariable : public ScriptableVariable {
public:
    std::string name;  // its own, beside the inherited one; this one is the remote key
    int value = 0;
    void GetFromRemote() override;
};

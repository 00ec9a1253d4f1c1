#pragma once
// Home for future utility services; Initialize has nothing to set up and nothing calls it.

class UtilityManager {
public:
    void Initialize() {}
};

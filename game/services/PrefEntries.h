#pragma once
// Entries of the typed preference table: a store key, a default and the cached value. Setting
// caches and writes the store at once; getting reads the cache only.
//
//   PrefIntData entry{"int1", 3};
//   entry.SetInt(4);               // store "int1" = 4
//   int v = entry.GetIntValue();   // 4

#include <string>
#include <string_view>

// Identifiers: an identifier designates the entry whose PrefName is the identifier's name.
enum class PrefStringID { string1 = 0 };
enum class PrefFloatID { float1 = 0 };
enum class PrefIntID { int1 = 0 };

std::string_view PrefIDName(PrefStringID id);
std::string_view PrefIDName(PrefFloatID id);
std::string_view PrefIDName(PrefIntID id);

class PrefStringData {
public:
    std::string PrefName;
    std::string DefaultValue;
    std::string _val;

    void SetString(std::string value) { val(std::move(value)); }
    const std::string& GetStringValue() const { return _val; }

private:
    void val(std::string value);
};

class PrefFloatData {
public:
    std::string PrefName;
    float DefaultValue = 0;
    float _val = 0;

    void SetFloat(float value) { val(value); }
    float GetFloatValue() const { return _val; }

private:
    void val(float value);
};

class PrefIntData {
public:
    std::string PrefName;
    int DefaultValue = 0;
    int _val = 0;

    void SetInt(int value) { val(value); }
    int GetIntValue() const { return _val; }

private:
    void val(int value);
};

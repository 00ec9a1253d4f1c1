#pragma once
// Templates are node trees built in code and registered under a name; data (levels, pools)
// refers to them by name. Instantiating an unknown name logs one line and yields nullptr.
//
//   engine::TemplateRegistry& templates = engine::TemplateRegistry::Shared();
//   templates.Register("Pillar", [](engine::Node* parent) { return BuildPillar(parent); });
//   engine::Node* pillar = templates.Instantiate("Pillar", stageParent);

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace engine {

class Node;

// A reference to a template by name; an empty name refers to no template.
struct TemplateReference {
    std::string name;
    bool Empty() const { return name.empty(); }
    bool operator==(const TemplateReference&) const = default;
};

class TemplateRegistry {
public:
    using Builder = std::function<Node*(Node* parent)>;

    // The registry the game's content registers into.
    static TemplateRegistry& Shared();

    // False (with a log line) when the name is empty, the builder is empty or the name is taken;
    // the first registration stays.
    bool Register(std::string name, Builder builder);
    bool Unregister(std::string_view name);
    bool Has(std::string_view name) const;
    size_t Count() const { return builders_.size(); }

    // Builds the template under `parent` (nullptr: the builder decides, usually a scene root).
    Node* Instantiate(std::string_view name, Node* parent) const;
    Node* Instantiate(const TemplateReference& reference, Node* parent) const {
        return Instantiate(reference.name, parent);
    }

private:
    std::map<std::string, Builder, std::less<>> builders_;
};

// The root node a template builder starts from: a child of `parent`, or a root of the active
// scene when there is no parent; null (logged) when there is neither.
Node* CreateTemplateRoot(const char* name, Node* parent);

}  // namespace engine

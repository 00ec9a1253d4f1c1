/*
 * Owns a scene's root nodes: new roots take on the scene's current live state, and Activate makes
 * the existing ones live.
 */
#include "engine/core/Scene.h"

namespace engine {

Scene::Scene(std::string name, std::string path, int buildIndex)
    : name_(std::move(name)), path_(std::move(path)), buildIndex_(buildIndex) {}

Scene::~Scene() { roots_.clear(); }

Node* Scene::CreateNode(std::string name) {
    auto node = std::unique_ptr<Node>(new Node(std::move(name), this));
    Node* raw = node.get();
    roots_.push_back(std::move(node));
    raw->RefreshHierarchy(loaded_);
    return raw;
}

void Scene::Activate() {
    loaded_ = true;
    // Indexing and re-reading size() stays valid even if a refresh adds roots.
    for (size_t i = 0; i < roots_.size(); ++i) roots_[i]->RefreshHierarchy(true);
}

void Scene::DestroyAll() {
    // Last root first, mirroring the order they came to life in.
    while (!roots_.empty()) roots_.back()->DestroyNow();
    loaded_ = false;
}

}  // namespace engine

// Placeholder until the sprite reader lands.
#include "ResourceManager.h"

namespace qv {

// Built on the first call and kept until the program ends; every later call returns the same
// object.
ResourceManager& ResourceManager::getInstance() {
    static ResourceManager instance;
    return instance;
}
ResourceManager::ResourceManager() {
    setTypeName("ResourceManager");
}
ResourceManager::~ResourceManager() = default;
// Sets the started flag and nothing else, so no path leads to a result other than 0.
int ResourceManager::startUp() {
    setStarted(true);
    return 0;
}
void ResourceManager::shutDown() {
    setStarted(false);
}
int ResourceManager::loadSprite(const std::string&, const std::string&) {
    return -1;
}
// Null whatever name is passed, in step with loadSprite, which stores nothing; callers must check
// the pointer before use.
Sprite* ResourceManager::findSprite(const std::string&) const {
    return nullptr;
}
int ResourceManager::loadSound(const std::string&, const std::string&) {
    return -1;
}
Sound* ResourceManager::findSound(const std::string&) const {
    return nullptr;
}
int ResourceManager::loadMusic(const std::string&, const std::string&) {
    return -1;
}
Music* ResourceManager::findMusic(const std::string&) const {
    return nullptr;
}
int ResourceManager::readLineInt(std::istream&, int&, const char*) {
    return -1;
}
// Leaves the stream and the int reference untouched.
std::string ResourceManager::readLineStr(std::istream&, int&, const char*) {
    return "error";
}
Frame ResourceManager::readFrame(std::istream&, int&, int, int, const std::string&, const std::string&) {
    return {};
}

} // namespace qv

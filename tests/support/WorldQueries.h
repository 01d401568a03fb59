#pragma once

// Looking into the world from a test, and handing objects the collisions the world would.

#include <string>
#include <vector>

#include <qv/world/Object.h>

namespace qvtest {

// The world's objects of typeName, in world order.
std::vector<qv::Object*> objectsOfType(const std::string& typeName);
int countOfType(const std::string& typeName);

// An intangible object standing in for one of typeName: the other side of a test's collision.
qv::Object* standIn(const std::string& typeName, qv::Position at = qv::Position(0, 0));

// Which side of a collision moved.
enum class Mover { standIn, target };

// Hands target a collision with a new stand-in of typeName on cell at, as the world would report
// it when mover moved there; the stand-in is returned.
qv::Object* collideWith(qv::Object* target, const std::string& typeName, qv::Position at,
                        Mover mover = Mover::standIn);
qv::Object* collideWith(qv::Object* target, const std::string& typeName, Mover mover = Mover::standIn);

// Tells the objects created after it, by their ids: each call of newObjects returns those created
// since the previous call (or since the mark was made).
class CreationMark {
public:
    CreationMark();

    std::vector<qv::Object*> newObjects(const std::string& typeName);

private:
    int m_newestId = -1;
};

} // namespace qvtest

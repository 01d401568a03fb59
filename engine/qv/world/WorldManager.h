#pragma once

#include <qv/core/EventAudience.h>
#include <qv/core/Manager.h>
#include <qv/core/ObjectList.h>
#include <qv/world/Box.h>
#include <qv/world/CollisionGrid.h>
#include <qv/world/Position.h>

namespace qv {

/// How overlap queries find their candidates. Both give the same answers; the walk over every object
/// is kept as the reference the grid is checked and measured against.
enum class CollisionSearch {
    grid,     ///< the neighbourhood's buckets only
    allPairs, ///< every object in the world
};

/// Owns the game world: every object, the deletion queue, the world's bounds and the view. It is the
/// audience of every manager's broadcasts from the moment it exists.
// The audience comes first: behind the manager's megabytes of subscription tables its offset in the
// object would be too large for the undefined-behaviour checker's test of the dynamic type, which
// then refuses every broadcast as a call on a wrong object.
class WorldManager : private EventAudience, public Manager {
public:
    /// The one world, created on the first call and living until the program ends.
    static WorldManager& getInstance();
    /// Stops being the managers' audience.
    ~WorldManager() override;

    bool isValid(const std::string& eventType) const override;
    /// Bounds and view take the graphics grid size.
    int startUp() override;
    /// Deletes every object in the world.
    void shutDown() override;

    /// Used only by the object constructor and destructor.
    int addObject(Object* object);
    /// Takes object out of the world, the deletion queue and the view target (it is not deleted).
    void removeObject(Object* object);
    /// Used only by Object when its position or box changed.
    void objectReshaped(Object* object);

    /// A snapshot of every object, in creation order.
    ObjectList allObjects() const { return m_objects; }
    /// Every object in creation order, without a copy: valid until the world next changes.
    const ObjectList& objects() const { return m_objects; }
    /// How many objects are in the world.
    int getObjectCount() const { return m_objects.getCount(); }

    /// 0 when queued (also when it already was), -1 when the queue is full.
    int scheduleDeletion(Object* object);
    /// Whether object waits in the deletion queue.
    bool isScheduledForDeletion(const Object* object) const { return m_deletions.contains(object); }

    /// Deletes the scheduled objects, then moves every object by its velocity.
    void update();
    /// Draws every object layer by layer.
    void drawAll();

    /// 0 when the object now stands at position, -1 when a blocking object refused the move.
    int tryMove(Object* object, Position position);
    /// Tangible objects other than object whose boxes overlap object's box placed at position.
    ObjectList findCollisions(const Object* object, Position position) const;
    /// Tangible objects other than excluded whose world boxes overlap area, in list order.
    ObjectList findOverlapping(const Box& area, const Object* excluded = nullptr) const;

    /// How overlap queries find their candidates now.
    CollisionSearch getCollisionSearch() const { return m_search; }
    /// Switches how overlap queries find their candidates; the answers stay the same.
    void setCollisionSearch(CollisionSearch search);

    /// The world's extent in cells; the view stays inside it.
    Box getWorldBounds() const { return m_bounds; }
    /// Sets the world's extent in cells.
    void setWorldBounds(Box bounds) { m_bounds = bounds; }
    /// The part of the world shown, in world cells.
    Box getViewBox() const { return m_view; }
    /// Sets the part of the world shown; it is not clamped to the bounds. Graphics draws through
    /// the view's corner from then on.
    void setViewBox(Box view);
    /// The object the view follows, not owned; null for none.
    Object* getViewTarget() const { return m_viewTarget; }
    /// The view then follows target (not owned; forgotten when it leaves the world); null for none.
    void setViewTarget(Object* target) { m_viewTarget = target; }
    /// Centres the view on position, as far as the world's bounds allow.
    void centerViewOn(Position position);

    /// While held, objects are drawn without advancing their sprite frames (the loop holds them
    /// while the game is paused).
    void setSpritesHeld(bool held) { m_spritesHeld = held; }
    /// Whether sprite frames are held.
    bool areSpritesHeld() const { return m_spritesHeld; }

    /// Whether position lies inside the bounds, both ends included.
    bool isInsideWorld(Position position) const;

private:
    WorldManager();

    int deliverToAll(const Event& event) override;
    // Tells graphics where the view now stands, after every change of it.
    void viewMoved();
    void deleteScheduledObjects();
    void moveObject(Object* object);

    ObjectList m_objects;
    ObjectList m_deletions;
    Object* m_viewTarget = nullptr;
    Box m_bounds;
    Box m_view;
    CollisionSearch m_search = CollisionSearch::grid;
    bool m_spritesHeld = false;
    /// Queries only reorder its scratch space: they change nothing a caller can see.
    mutable CollisionGrid m_grid;
};

/// Advances one axis's countdown by velocity and returns the whole cells (signed) to move this
/// step: the world's movement rhythm, for everything that must foresee where an object will be.
int cellsToMove(float velocity, float& countdown);

} // namespace qv

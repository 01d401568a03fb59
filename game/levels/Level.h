#pragma once

#include <initializer_list>

#include <qv/core/ObjectList.h>
#include <qv/world/Position.h>
#include <qv/world/ViewObject.h>

#include "levels/Placement.h"

class Health;
class Lives;
class Score;
class Tank;

// A campaign level. Its constructor builds the whole level at once: the tank, the heads-up display
// and every object of its layout, all drifting down so that the battlefield scrolls past the tank.
// When the boss falls ("levelcomplete") or the player is out of lives or gives up ("levelfailed")
// it removes everything it brought into the world and reports the outcome ("levelhandled").
// The levels differ only in their type name and their layout.
class Level : public qv::ViewObject {
public:
    // Rows per step every placed object drifts down.
    static constexpr float scrollSpeed = 0.2f;

    // Builds level 1, 2 or 3 of the campaign; null for any other number.
    static Level* create(int number);

    ~Level() override;

    int handleEvent(const qv::Event& event) override;
    // Nothing: the level itself is never seen.
    void draw() override;

    // The score the level ended with; 0 while it runs.
    int getScore() const { return m_score; }
    Tank* getTank() const { return m_tank; }
    Health* getHealthView() const { return m_healthView; }
    Score* getScoreView() const { return m_scoreView; }
    Lives* getLivesView() const { return m_livesView; }
    // Every object the layout placed, in creation order.
    const qv::ObjectList& getLevelObjects() const { return m_levelObjects; }
    bool hasEnded() const { return m_ended; }

protected:
    // Builds the level named typeName from the parts of its layout, placed one after the other.
    Level(const char* typeName, std::initializer_list<LayoutPart> layout);

private:
    void createPlayer();
    void placeObjects(const LayoutPart& part);
    qv::Object* place(Piece piece, qv::Position cell) const;
    int end(bool completed, bool givenUp);
    void clearLevel();

    int m_score = 0;
    Tank* m_tank = nullptr;
    Health* m_healthView = nullptr;
    Score* m_scoreView = nullptr;
    Lives* m_livesView = nullptr;
    qv::ObjectList m_levelObjects;
    bool m_ended = false;
    // The highest object id once the end was reported; see the destructor.
    int m_lastIdAtEnd = 0;
};

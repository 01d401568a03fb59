// The world's grid search must answer exactly as the walk over every object: random worlds are
// stepped once with each search and everything the objects hear or do is compared.
#include <gtest/gtest.h>

#include <ostream>
#include <random>
#include <string>
#include <vector>

#include <qv/resources/Frame.h>
#include <qv/resources/Sprite.h>
#include <qv/world/EventCollision.h>
#include <qv/world/WorldManager.h>

#include "WorldFixture.h"

namespace {

using qv::Box;
using qv::CollisionKind;
using qv::CollisionSearch;
using qv::Position;

// One thing that happened, naming objects by their order of creation within the run.
struct Record {
    int step = 0;
    std::string what;
    int subject = -1;
    // An "overlap" record keeps its query number, 0 to 2, here instead of a mover; -1 stands for
    // no object.
    int mover = -1;
    int other = -1;
    Position at;

    bool operator==(const Record& r) const {
        return step == r.step && what == r.what && subject == r.subject && mover == r.mover &&
               other == r.other && at == r.at;
    }
};

// GoogleTest finds this printer through the namespace of Record, and PrintToString uses it in the
// failure message of the test below.
void PrintTo(const Record& r, std::ostream* out) {
    *out << "step " << r.step << " " << r.what << " subject " << r.subject << " mover " << r.mover
         << " other " << r.other << " at (" << r.at.x << "," << r.at.y << ")";
}

// The state of the run in progress: its random source, drawn from in event order, and its log.
struct Trial {
    std::mt19937 random;
    std::vector<Record> log;
    // Id of the run's first actor. Subtracting it makes two runs comparable even if their ids
    // start from different numbers: with firstId 51, id 53 is logged as 2.
    int firstId = 0;
    int step = 0;
    qv::Sprite* sprite = nullptr;

    int draw(int below) { return std::uniform_int_distribution<int>(0, below - 1)(random); }
    int between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); }
    int local(const qv::Object* object) const { return object == nullptr ? -1 : object->getId() - firstId; }
};

// Points at the Trial local to play while a run lasts and is null otherwise. Actors reach the
// random source and the log through it, so building one outside play would dereference null.
Trial* trial = nullptr;

CollisionKind anyKind() {
    const int roll = trial->draw(10);
    return roll < 4 ? CollisionKind::blocking : roll < 7 ? CollisionKind::passable : CollisionKind::intangible;
}

float anyVelocity() {
    static const float choices[] = {0.0f, 0.0f, 0.0f, 0.2f, -0.2f, 0.25f, 0.5f, -0.5f,
                                    1.0f, -1.0f, 1.5f, 2.0f, -2.0f, 0.7f, -1.3f};
    return choices[trial->draw(sizeof choices / sizeof choices[0])];
}

// A third of the draws give a single cell; 0, -2 and 24 make the searches agree on empty, negative
// and large boxes too.
int anyExtent() {
    static const int choices[] = {1, 1, 1, 1, 2, 2, 3, 5, 0, 7, -2, 24};
    return choices[trial->draw(sizeof choices / sizeof choices[0])];
}

Box anyBox() {
    const int width = anyExtent();
    const int height = anyExtent();
    const bool centred = trial->draw(2) == 0;
    // Integer division rounds toward zero: width 5 gives a corner at -2, and width -2 gives one at
    // 1.
    return Box(centred ? Position(-width / 2, -height / 2) : Position(0, 0), width, height);
}

Position anyPosition() {
    const Box bounds = qv::WorldManager::getInstance().getWorldBounds();
    // Ten draws in twelve land inside the world or at most three cells past its edges. One spans
    // 400 cells either way on both axes, and one goes very far sideways while staying near in
    // height.
    switch (trial->draw(12)) {
    case 0:
        return Position(trial->between(-400, 400), trial->between(-400, 400));
    case 1:
        return Position(trial->between(-100000, 100000), trial->between(-3, bounds.height + 3));
    default:
        return Position(trial->between(-3, bounds.width + 3), trial->between(-3, bounds.height + 3));
    }
}

// An object that records what it hears and answers at random: it moves, reshapes, changes its own
// or the other's kind, schedules deletions, creates objects, and once in a while makes the world
// refile every object.
class Actor : public qv::Object {
public:
    Actor() {
        setCollisionKind(anyKind());
        setBox(anyBox());
        setPosition(anyPosition());
        setVelocityX(anyVelocity());
        setVelocityY(anyVelocity());
    }

    int handleEvent(const qv::Event& event) override {
        Record record{trial->step, event.getTypeName(), trial->local(this), -1, -1, Position()};
        Object* other = nullptr;
        // The cast to EventCollision depends on this type check; other types are logged with -1
        // for both objects and the default position.
        if (event.getTypeName() == qv::collisionEventType) {
            const auto& collision = static_cast<const qv::EventCollision&>(event);
            record.mover = trial->local(collision.getMover());
            record.other = trial->local(collision.getOther());
            record.at = collision.getPosition();
            other = collision.getMover() == this ? collision.getOther() : collision.getMover();
        }
        // Logged before reacting. The reaction draws from the shared random source, so an event
        // missed, added or swapped by one search shifts the later draws and drives the two logs
        // apart.
        trial->log.push_back(record);
        react(other);
        return 1;
    }

private:
    void react(Object* other) {
        qv::WorldManager& world = qv::WorldManager::getInstance();
        switch (trial->draw(40)) {
        case 0:
            world.scheduleDeletion(this);
            break;
        case 1:
            if (other != nullptr) {
                world.scheduleDeletion(other);
            }
            break;
        case 2:
        case 3:
            new Actor;
            break;
        case 4:
            setCollisionKind(anyKind());
            break;
        case 5:
            if (other != nullptr) {
                other->setCollisionKind(anyKind());
            }
            break;
        case 6:
        case 7:
            setPosition(anyPosition());
            break;
        case 8:
            setBox(anyBox());
            break;
        case 9:
            setSprite(trial->sprite);
            break;
        case 10:
            setVelocityX(anyVelocity());
            break;
        case 11:
            // The run that walks over all pairs must not switch, yet it has already spent the same
            // draw, so the two random sequences stay in step.
            if (world.getCollisionSearch() == CollisionSearch::grid) {
                world.setCollisionSearch(CollisionSearch::allPairs);
                world.setCollisionSearch(CollisionSearch::grid);
            }
            break;
        default:
            break;
        }
    }
};

class CollisionSearchTest : public qvtest::WorldFixture {
protected:
    void SetUp() override {
        qvtest::WorldFixture::SetUp();
        sprite.setWidth(6);
        sprite.setHeight(3);
        sprite.pushFrame(qv::Frame(6, 3, std::string(18, 'x'), std::string(18, '0'), std::string(18, '8')));
    }

    void TearDown() override {
        // The world is one shared instance, so a search chosen by play would otherwise carry over
        // to later tests.
        world.setCollisionSearch(CollisionSearch::grid);
        qvtest::WorldFixture::TearDown();
    }

    // Lists, after a step, every object's place and what a few random areas overlap.
    void recordPlaces() {
        // Places are logged as well, so a move that raised no event still shows up if the searches
        // disagree on it. The order of the world's list is compared along with them.
        for (const qv::Object* object : world.objects()) {
            trial->log.push_back({trial->step, "place", trial->local(object), -1, -1, object->getPosition()});
        }
        for (int query = 0; query < 3; ++query) {
            const Position corner = anyPosition();
            const Box area(corner, anyExtent() * trial->between(1, 4), anyExtent() * trial->between(1, 4));
            const qv::ObjectList overlapping = world.findOverlapping(area, world.objects().at(0));
            for (const qv::Object* object : overlapping) {
                trial->log.push_back({trial->step, "overlap", trial->local(object), query, -1, corner});
            }
        }
    }

    // Builds one random world from a seed, steps it and returns its log. The order matters: trial
    // is set before the first actor draws from it, and the bounds before the actors, because
    // anyPosition reads them. The world is shut down and started again for the next run while
    // trial is still set.
    std::vector<Record> play(unsigned seed, CollisionSearch search) {
        Trial current;
        current.random.seed(seed);
        current.sprite = &sprite;
        trial = &current;
        world.setCollisionSearch(search);
        world.setWorldBounds(Box(Position(0, 0), current.between(8, 129), current.between(8, 91)));
        const int count = current.draw(10) == 0 ? current.between(100, 250) : current.between(1, 50);
        // The first actor is made apart from the loop to learn its id; count is at least 1, so the
        // loop adds the remaining count - 1.
        current.firstId = (new Actor)->getId();
        for (int i = 1; i < count; ++i) {
            new Actor;
        }
        const int steps = current.between(8, 24);
        // The counter lives in the trial because handlers called inside update stamp their records
        // with it.
        for (current.step = 0; current.step < steps; ++current.step) {
            world.update();
            recordPlaces();
        }
        world.shutDown();
        world.startUp();
        trial = nullptr;
        return current.log;
    }

    qv::WorldManager& world = qv::WorldManager::getInstance();
    qv::Sprite sprite{1};
};

TEST_F(CollisionSearchTest, TheGridAnswersAsTheWalkOverEveryObjectInRandomWorlds) {
    for (unsigned seed = 1; seed <= 2000; ++seed) {
        const std::vector<Record> reference = play(seed, CollisionSearch::allPairs);
        const std::vector<Record> grid = play(seed, CollisionSearch::grid);
        size_t first = 0;
        // Stops at the first difference, since later ones may merely follow from it. If one log is
        // the start of the other, say 500 records against 510, the loop ends at 500 and the size
        // check below fails.
        while (first < reference.size() && first < grid.size() && reference[first] == grid[first]) {
            ++first;
        }
        if (first < reference.size() && first < grid.size()) {
            FAIL() << "seed " << seed << ", record " << first << ": the walk gave "
                   << testing::PrintToString(reference[first]) << ", the grid "
                   << testing::PrintToString(grid[first]);
        }
        ASSERT_EQ(grid.size(), reference.size()) << "seed " << seed;
    }
}

} // namespace

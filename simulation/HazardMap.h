#pragma once

#include <cstddef>
#include <vector>

#include <qv/world/Box.h>

// What the tank's next steps could cost it, column by column, and the cheapest way through.
// Step t is the t-th step from now (step 0 is the present); the tank keeps its row and moves at
// most one column per step, so a way through is a sequence of columns each at most one apart.
//
// Two kinds of danger: a passing threat (a shot, or scenery the tank breaks by touching it) costs
// its damage once, on the step its box first meets the tank's; a standing threat (a dragon's
// tooth, a bomb going off) costs its damage on every step the boxes overlap.
class HazardMap {
public:
    // Columns the tank's centre may take, both included; horizon: steps looked ahead.
    HazardMap(int firstColumn, int lastColumn, int horizon);

    int getFirstColumn() const { return m_firstColumn; }
    int getLastColumn() const { return m_lastColumn; }
    int getHorizon() const { return m_horizon; }

    // Where the tank is: its row and its box relative to its centre.
    void reset(int tankRow, const qv::Box& tankBox);
    // path[t] is the threat's box during step t, for t = 0 .. at most the horizon.
    void addPassingThreat(const std::vector<qv::Box>& path, float damage);
    void addStandingThreat(int step, const qv::Box& threat, float damage);
    // A cost of standing in column at step that is not damage (a spot to stay away from).
    void addCost(int step, int column, float cost);

    // Damage and costs of reaching column at step by a move (-1, 0 or +1) from the previous step.
    float costOf(int step, int column, int move) const;
    // The first move (-1, 0 or +1) of the cheapest way from column: its damage, plus, at every
    // step, drift times its distance from preferred.
    int planMove(int column, int preferred, float drift) const;
    // The cost of the cheapest way found by the last planMove from the column reached by move.
    float getPlannedCost(int move) const;

private:
    struct Span {
        int first = 1;
        int last = 0;
        bool contains(int column) const { return column >= first && column <= last; }
        bool isEmpty() const { return first > last; }
    };

    Span columnsMeeting(const qv::Box& threat) const;
    std::size_t cell(int step, int column) const {
        return static_cast<std::size_t>(step * m_width + (column - m_firstColumn));
    }

    int m_firstColumn;
    int m_lastColumn;
    int m_width;
    int m_horizon;
    int m_tankRow = 0;
    qv::Box m_tankBox;
    // Per (step, column): the cost of being there whatever the move.
    std::vector<float> m_standing;
    // Per (step, column, move + 1): the cost of arriving there by that move.
    std::vector<float> m_arriving;
    mutable std::vector<float> m_costToGo;
    mutable int m_plannedFrom = 0;
    mutable int m_plannedPreferred = 0;
    mutable float m_plannedDrift = 0.0f;
};

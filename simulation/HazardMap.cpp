/*
 * Threats are added to two cost tables, one per step and column and one that also separates the
 * move used to arrive. planMove reads both through costOf, working backwards from the horizon to
 * find the cheapest first move. reset has to come before a new round of threats, because it
 * empties both tables and sets the row and box that columnsMeeting tests against. planMove leaves
 * its arguments and remaining costs behind for getPlannedCost.
 */
#include "HazardMap.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace {
constexpr int moves[] = {-1, 0, 1};
}

// The tables have horizon + 1 rows because steps run from 0 to horizon inclusive. m_arriving and
// m_costToGo take their size from m_standing, so it must stay declared before them.
HazardMap::HazardMap(int firstColumn, int lastColumn, int horizon)
    : m_firstColumn(firstColumn), m_lastColumn(lastColumn), m_width(lastColumn - firstColumn + 1),
      m_horizon(horizon), m_standing(static_cast<size_t>((horizon + 1) * m_width), 0.0f),
      m_arriving(m_standing.size() * 3, 0.0f), m_costToGo(m_standing.size(), 0.0f) {}

void HazardMap::reset(int tankRow, const qv::Box& tankBox) {
    m_tankRow = tankRow;
    m_tankBox = tankBox;
    std::fill(m_standing.begin(), m_standing.end(), 0.0f);
    std::fill(m_arriving.begin(), m_arriving.end(), 0.0f);
}

// Returns the default span, 1 to 0, when the rows do not meet, so callers' loops run zero times.
// With a tank box from -1 to 1 around its centre, a threat one cell wide at column 10 gives 9 to
// 11.
HazardMap::Span HazardMap::columnsMeeting(const qv::Box& threat) const {
    Span span;
    const int tankTop = m_tankRow + m_tankBox.corner.y;
    const int tankBottom = tankTop + m_tankBox.height - 1;
    if (threat.corner.y + threat.height - 1 < tankTop || threat.corner.y > tankBottom) {
        return span;
    }
    // Tank centres whose box reaches into the threat's columns.
    span.first = std::max(m_firstColumn, threat.corner.x - (m_tankBox.corner.x + m_tankBox.width - 1));
    span.last = std::min(m_lastColumn, threat.corner.x + threat.width - 1 - m_tankBox.corner.x);
    return span;
}

void HazardMap::addPassingThreat(const std::vector<qv::Box>& path, float damage) {
    if (path.empty()) {
        return;
    }
    // The present position charges nothing; it only shows which columns already touch the threat.
    Span before = columnsMeeting(path[0]);
    const int last = std::min(m_horizon, static_cast<int>(path.size()) - 1);
    for (int step = 1; step <= last; ++step) {
        const Span now = columnsMeeting(path[static_cast<size_t>(step)]);
        for (int column = now.first; column <= now.last; ++column) {
            // If the span goes from 4-6 to 5-7, arriving at column 7 from 8 or 7 is charged, but
            // arriving from 6 is free.
            for (int i = 0; i < 3; ++i) {
                // Coming from a column it already touched, the tank has met it (and it is gone).
                if (!before.contains(column - moves[i])) {
                    m_arriving[cell(step, column) * 3 + static_cast<size_t>(i)] += damage;
                }
            }
        }
        before = now;
    }
}

void HazardMap::addStandingThreat(int step, const qv::Box& threat, float damage) {
    if (step < 1 || step > m_horizon) {
        return;
    }
    const Span span = columnsMeeting(threat);
    for (int column = span.first; column <= span.last; ++column) {
        m_standing[cell(step, column)] += damage;
    }
}

// Steps or columns outside the map are ignored, so callers need not clip.
void HazardMap::addCost(int step, int column, float cost) {
    if (step >= 1 && step <= m_horizon && column >= m_firstColumn && column <= m_lastColumn) {
        m_standing[cell(step, column)] += cost;
    }
}

float HazardMap::costOf(int step, int column, int move) const {
    if (step < 1 || step > m_horizon || column < m_firstColumn || column > m_lastColumn) {
        return 0.0f;
    }
    return m_standing[cell(step, column)] +
           m_arriving[cell(step, column) * 3 + static_cast<size_t>(move + 1)];
}

int HazardMap::planMove(int column, int preferred, float drift) const {
    // Clamping keeps the start inside the tables; preferred may lie outside, as it is only used
    // for distances.
    column = std::clamp(column, m_firstColumn, m_lastColumn);
    m_plannedFrom = column;
    m_plannedPreferred = preferred;
    m_plannedDrift = drift;
    for (int c = m_firstColumn; c <= m_lastColumn; ++c) {
        m_costToGo[cell(m_horizon, c)] = 0.0f;
    }
    // Backwards from the horizon: the cheapest cost from (step, column) to the end.
    for (int step = m_horizon - 1; step >= 0; --step) {
        for (int c = m_firstColumn; c <= m_lastColumn; ++c) {
            float best = std::numeric_limits<float>::max();
            for (const int move : moves) {
                const int next = c + move;
                if (next < m_firstColumn || next > m_lastColumn) {
                    continue;
                }
                const float cost = costOf(step + 1, next, move) +
                                   drift * static_cast<float>(std::abs(next - preferred)) +
                                   m_costToGo[cell(step + 1, next)];
                best = std::min(best, cost);
            }
            m_costToGo[cell(step, c)] = best;
        }
    }
    // Staying wins ties, then the move towards the preferred column.
    const int towards = preferred >= column ? 1 : -1;
    int bestMove = 0;
    float bestCost = getPlannedCost(0);
    for (const int move : {towards, -towards}) {
        const float cost = getPlannedCost(move);
        // The small margin keeps float rounding from making the tank leave its column for an equal
        // cost.
        if (cost < bestCost - 1e-4f) {
            bestCost = cost;
            bestMove = move;
        }
    }
    return bestMove;
}

// Combines the current tables with the costs saved by planMove, so call it after planMove and
// before the threats change. A move off the map returns the largest float and so never beats a
// valid one.
float HazardMap::getPlannedCost(int move) const {
    const int next = m_plannedFrom + move;
    if (next < m_firstColumn || next > m_lastColumn) {
        return std::numeric_limits<float>::max();
    }
    return costOf(1, next, move) + m_plannedDrift * static_cast<float>(std::abs(next - m_plannedPreferred)) +
           m_costToGo[cell(1, next)];
}

#include "adv/save_point.h"

SavePointStateRecord SavePointState;

namespace {
save_points_t* current_save_points = nullptr;
}

bool IsReplaying()
{
    return SavePointState.replaying;
}

void ResetSavePointRecord()
{
    if (!SavePointState.replaying || SavePointState.restoring)
        SavePointState.picks.clear();
    SavePointState.pageCount = 0;
}

void RecordSavePointPick(std::int32_t result, std::int32_t code)
{
    if (!SavePointState.replaying)
        SavePointState.picks.push_back({result, code});
}

bool TakeReplayPick(SavePointPick& pick)
{
    const std::size_t at = SavePointState.replayPosition++;
    if (at >= SavePointState.picks.size())
        return false;
    pick = SavePointState.picks[at];
    return true;
}

void set_save_points(save_points_t* points)
{
    current_save_points = points;
}

save_points_t* save_points()
{
    return current_save_points;
}

#pragma once

#include "camp/balloon_viewer.h"
#include "data/valet/valets.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace pellmar::camp {

/// Youkon that a change would give a valet: four counters laid out as its own, the part that the
/// last step changed (1 to 3; 4 for none) and that step.
struct youkon_preview_t {
    const std::int32_t* added = nullptr;
    std::int32_t part = 4;
    std::int32_t step = 0;
    bool without_youkon = false; ///< Shows the valet as if it had none.
};

/// Youriki ranks that a change would buy, and the points it would take.
struct youriki_preview_t {
    std::int32_t rank_gain = 0;
    std::int32_t points_spent = 0;
    bool given = false;
};

/// What the valet sheet underlines.
enum class valet_under_line : std::int32_t { none = 0, level = 1, youkon = 2, youriki = 3 };

/// While the newest live flag is true, the camp's valet sheets show each valet with the
/// experience of its best expedition. The command menu pushes one.
extern std::vector<std::weak_ptr<bool>> valet_experience_flags;

/// Sets a valet's youkon counters back when it ends.
class youkon_restore_t {
public:
    explicit youkon_restore_t(data::valet_t& valet) : valet_(valet), saved_(valet.youkon) {}
    youkon_restore_t(const youkon_restore_t&) = delete;
    youkon_restore_t& operator=(const youkon_restore_t&) = delete;
    ~youkon_restore_t() { valet_.youkon = saved_; }

private:
    data::valet_t& valet_;
    data::youkon_t saved_;
};

/// The sheet of a valet: name, youkon and youriki counters, level and experience, figures,
/// resistances, traits and skills, with a previewed change coloured, and the valet's figure
/// beside the balloon. The previews change the valet's record only while they are computed. The
/// token keeps the sheet and the figure.
std::shared_ptr<void> make_valet_balloon(balloon_viewer_t& viewer, std::int32_t valet_id,
                                         std::int32_t level_gain, bool level_gain_given,
                                         const std::int32_t* shortcut_entry, bool with_figure,
                                         const youkon_preview_t& youkon,
                                         const youriki_preview_t& youriki,
                                         valet_under_line under_line);

/// The same as it stands; `level_mode` is the level to show as the valet's own, or -2 for its
/// record's.
std::shared_ptr<void> build_valet_balloon(balloon_viewer_t& viewer, std::int32_t level_mode,
                                          std::int32_t valet_id, std::int32_t level_gain,
                                          bool level_gain_given,
                                          const std::int32_t* shortcut_entry, bool with_figure,
                                          const youkon_preview_t& youkon,
                                          const youriki_preview_t& youriki,
                                          valet_under_line under_line);

// What the menus ask for.

std::shared_ptr<void> valet_balloon_plain(balloon_viewer_t& viewer, std::int32_t valet_id,
                                          valet_under_line under_line);
std::shared_ptr<void> valet_balloon_no_figure(balloon_viewer_t& viewer, std::int32_t valet_id);
std::shared_ptr<void> valet_balloon_with_note(balloon_viewer_t& viewer, std::int32_t valet_id,
                                              const std::int32_t* shortcut_entry);
std::shared_ptr<void> valet_balloon_level_preview(balloon_viewer_t& viewer, std::int32_t valet_id,
                                                  std::int32_t level_gain,
                                                  valet_under_line under_line);
std::shared_ptr<void> valet_balloon_youriki_preview(balloon_viewer_t& viewer,
                                                    std::int32_t valet_id,
                                                    const std::int32_t* rank_gain,
                                                    valet_under_line under_line);
std::shared_ptr<void> valet_balloon_youkon_preview(balloon_viewer_t& viewer, std::int32_t valet_id,
                                                   const std::int32_t* added, std::int32_t part,
                                                   std::int32_t step);
std::shared_ptr<void> valet_balloon_without_youkon(balloon_viewer_t& viewer,
                                                   std::int32_t valet_id,
                                                   const std::int32_t* added,
                                                   valet_under_line under_line);

} // namespace pellmar::camp

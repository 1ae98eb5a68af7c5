#include "battle/stratum/floor_scene.h"

#include "battle/stratum/floor_model.h"
#include "battle/stratum/piece_choice.h"
#include "corex/files/data_files.h"
#include "corex/files/file_names.h"
#include "corex/format.h"
#include "field/field_map.h"

namespace pellmar::stratum {
namespace {

/// A little below 0, so that what lies on the ground is not lost in it.
constexpr float ground_level = -0.05f;
constexpr int cells_per_water_piece = 6;

constexpr char pattern_format[] = "%s\\%s_%02d%c";
constexpr char corridor_format[] = "%s\\%s_bg%02d%c";
constexpr char water_format[] = "%s\\%s_water%02d%c";

/// How many cells of rock surround the floor, so that the camera never sees past it.
struct margins_t {
    int left, top, right, bottom;
};

margins_t margins_of(const fieldinf_t& field)
{
    if (field.field_flags & fieldinf_t::wide_ring)
        return {7, 8, 7, 2};
    return field.field_flags & fieldinf_t::tall_ring ? margins_t{6, 7, 6, 1}
                                                     : margins_t{6, 5, 6, 2};
}

bool load_environment(FieldSettings& settings, const floor_path_t& path)
{
    if (settings.Load(CreateFileName(file_row::map_mesh,
                                     format_text("%s\\%s_env.txt", path.folder, path.file))))
        return true;
    settings = {};
    settings.camera.angle = D3DXToRadian(50);
    settings.camera.zoom = 70;
    settings.perspective.fieldOfView = D3DXToRadian(25);
    return false;
}

class dresser_t {
public:
    dresser_t(const implement_t& floor, floor_path_t path,
              std::vector<std::shared_ptr<CFieldMap>>& models, variant_picker_t variants)
        : floor_(floor), path_(std::move(path)), models_(models), variants_(variants)
    {
        for (int number = 0; number < pattern::count; ++number)
            for (char letter = 'a'; letter <= 'z' && exists(pattern_format, number, letter);
                 ++letter)
                ++variant_counts_[number];
    }

    /// False when a piece was missing.
    bool dress()
    {
        if (std::ranges::max(variant_counts_) == 0)
            return true;
        for (const horizontal_t at : floor_.bounds().grown(-1))
            dress_cell(at);
        const margins_t margins = margins_of(floor_.field);
        if (variant_counts_[pattern::solid] > 0)
            add_outer_ring(margins);
        if (exists(water_format, 1, 'a'))
            add_water(margins);
        return complete_;
    }

private:
    std::u16string file_of(const char* format, int number, char letter) const
    {
        return CreateFileName(file_row::map_mesh,
                              format_text(format, path_.folder, path_.file, number, letter));
    }

    bool exists(const char* format, int number, char letter) const
    {
        return GetFileInfo(file_of(format, number, letter)).has_value();
    }

    /// Every piece is a model of its own, standing at `where`, and the first model of each file
    /// draws the others as its copies, which they give up: a floor's thousands of tiles are drawn
    /// in a few calls.
    bool place(const char* format, int number, char letter, const D3DXVECTOR3& where)
    {
        const auto field = CFieldMap::Create(file_of(format, number, letter));
        if (!field) {
            complete_ = false;
            return false;
        }
        CModel& model = *field->model;
        model.SetWorldMatrix(D3DXMatrixTranslation(where));
        models_.push_back(field);
        const auto [first, is_first] = drawers_.try_emplace({format, number, letter}, &model);
        if (!is_first) {
            CModel& drawer = *first->second;
            model.copies.clear();
            model.advanced = false;
            drawer.copies.push_back(where - drawer.world_matrix().translation());
            // The models of a file share what was loaded, which stands where the drawer does.
            drawer.SetWorldMatrix(drawer.world_matrix());
        }
        return true;
    }

    static D3DXVECTOR3 ground_at(horizontal_t cell)
    {
        return float_grid_to_world_at_height(grid_to_float(cell), ground_level);
    }

    void place_pattern(int number, horizontal_t at)
    {
        if (variant_counts_[number] == 0)
            number = pattern::solid;
        if (variant_counts_[number] == 0)
            complete_ = false;
        else
            place(pattern_format, number, variants_.pick(number, variant_counts_[number]),
                  ground_at(at));
    }

    void dress_cell(horizontal_t at)
    {
        const floor_cell_t& tile = floor_.cell(at);
        if (!has_corridor_pieces_ || !tile.paved || !tile.is_corridor()) {
            place_pattern(choose_pattern(floor_.map(), at, has_corridor_pieces_), at);
            return;
        }
        const corridor_piece_t piece =
            has_shaped_corridors_ ? choose_corridor_piece(floor_.map(), at) : plain_corridor;
        if (!place(corridor_format, piece.number, piece.letter, ground_at(at)))
            place(corridor_format, plain_corridor.number, plain_corridor.letter, ground_at(at));
    }

    void add_outer_ring(const margins_t& margins)
    {
        const grid_rect_t inner = floor_.bounds().grown(-1);
        const grid_rect_t outer{inner.x0 - margins.left, inner.z0 - margins.top,
                                inner.x1 + margins.right, inner.z1 + margins.bottom};
        const grid_rect_t bands[] = {{outer.x0, outer.z0, outer.x1, inner.z0},
                                     {outer.x0, inner.z1, outer.x1, outer.z1},
                                     {outer.x0, outer.z0 + 1, inner.x0, outer.z1 - 1},
                                     {inner.x1, outer.z0 + 1, outer.x1, outer.z1 - 1}};
        for (const grid_rect_t& band : bands)
            for (const horizontal_t at : band)
                place_pattern(pattern::solid, at);
    }

    void add_water(const margins_t& margins)
    {
        const int width = floor_.width() + margins.left + margins.right;
        const int height = floor_.height() + margins.top + margins.bottom;
        for (int z = 0; z < height; z += cells_per_water_piece)
            for (int x = 0; x < width; x += cells_per_water_piece)
                place(water_format, 1, 'a',
                      {grid_coord_to_world(x, width, false), 0,
                       grid_coord_to_world(z, height, true)});
    }

    const implement_t& floor_;
    const floor_path_t path_;
    std::vector<std::shared_ptr<CFieldMap>>& models_;
    variant_picker_t variants_;
    const bool has_corridor_pieces_ =
        exists(corridor_format, plain_corridor.number, plain_corridor.letter);
    const bool has_shaped_corridors_ = exists(corridor_format, 1, 'a');
    std::array<int, pattern::count> variant_counts_{};
    /// The model that draws every piece of a file.
    std::map<std::tuple<std::string_view, int, char>, CModel*> drawers_;
    bool complete_ = true;
};

} // namespace

bool load_floor_scene(implement_t& floor, FieldSettings& settings,
                      std::vector<std::shared_ptr<CFieldMap>>& models, const xorshift128_t& seed,
                      std::uint32_t variant_mode, std::string_view name)
{
    const floor_path_t path = split_floor_path(name);
    floor.field = find_fieldinf(floor_base_string(name));
    const bool has_environment = load_environment(settings, path);
    return dresser_t(floor, path, models, {seed, variant_mode}).dress() && has_environment;
}

} // namespace pellmar::stratum

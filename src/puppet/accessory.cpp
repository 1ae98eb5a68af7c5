#include "corex/hresult_text.h"
#include "corex/log.h"
#include "device/model/object.h"
#include "field/model.h"
#include "puppet/locater.h"
#include "puppet/model_loading.h"
#include "puppet/pieces.h"

namespace pellmar::puppet {
namespace {

/// How long an accessory's motions blend into one another.
constexpr double accessory_blend = 0.1;

void reset_motion(CModel& model)
{
    D3DObject* object = model.object().get();
    if (!object)
        return;
    object->event_callback = nullptr;
    if (object->controller())
        object->ResetAnimation();
}

/// Starts the named motion; a name without a set, or a start that fails, is
/// logged with the motion's name and answers false.
bool start_motion(D3DObject& object, std::string_view motion)
{
    const int index = object.GetAnimationIndex(motion);
    const HRESULT result = index >= 0 ? object.SetAnimation(accessory_blend, index) : E_FAIL;
    if (SUCCEEDED(result))
        return true;
    debug_printf(u"%S: %S \"%s:%S\"", "D3DObject::SetAnimation", GetHResultText(result),
                 object.name().empty() ? std::u16string_view(u"(no name)") : object.name(), motion);
    return false;
}

} // namespace

implement_t::accessory_t::accessory_t(int slot, wstring_t model_name, bool private_copy,
                                      std::unique_ptr<locater_t> attach)
    : slot(slot), model_name(std::move(model_name)), private_copy(private_copy),
      attach(std::move(attach))
{
    if (this->attach)
        model_ = load_model_part(this->model_name.view(), private_copy);
    if (model_)
        model_->drawn = false;
}

implement_t::accessory_t::~accessory_t()
{
    if (!model_)
        return;
    reset_motion(*model_);
    model_->drawn = false;
}

void implement_t::accessory_t::show(const D3DXVECTOR3& translation, const D3DXVECTOR3& rotation,
                                    const D3DXVECTOR3& scale, const std::shared_ptr<int>& token)
{
    while (!tokens_.empty() && tokens_.back().expired())
        tokens_.pop_back();
    tokens_.push_back(token);
    if (translation == D3DXVECTOR3{} && rotation == D3DXVECTOR3{} &&
        scale == D3DXVECTOR3{1, 1, 1}) {
        transform_.reset();
        return;
    }
    // Its own offset in the locator's space: first moved, then scaled, then turned.
    transform_ = D3DXMatrixTranslation(translation) * D3DXMatrixScaling(scale) *
                 D3DXMatrixRotationYawPitchRoll(rotation.x, rotation.y, rotation.z);
}

void implement_t::accessory_t::place()
{
    if (!shown_ || !model_ || !attach)
        return;
    const D3DXMATRIX at = attach->matrix();
    model_->SetWorldMatrix(transform_ ? *transform_ * at : at);
    model_->Advance(0);
    placed_ = true;
}

void implement_t::accessory_t::render(int opacity)
{
    place();
    if (!model_)
        return;
    bool visible = false;
    if (opacity > 0) {
        while (!tokens_.empty() && tokens_.back().expired())
            tokens_.pop_back();
        visible = !tokens_.empty();
    }
    if (visible) {
        // Placed by the next update, and drawn from then on.
        shown_ = true;
    } else {
        opacity = 0;
        if (shown_) {
            shown_ = false;
            reset_motion(*model_);
        }
        placed_ = false;
    }
    if (double(opacity) != last_opacity_ && model_->object()) {
        last_opacity_ = opacity;
        model_->object()->ForEachMeshContainer([&](D3DObjectFrame&, D3DMeshContainer& container) {
            container.SetAlpha(opacity);
            return true;
        });
    }
    model_->drawn = shown_ && placed_;
}

void implement_t::accessory_t::animate(const string_t& motion, const string_t& next)
{
    if (!model_ || !model_->object())
        return;
    reset_motion(*model_);
    next_motion_ = next;
    D3DObject& object = *model_->object();
    object.event_callback = [this](D3DObject&, const std::string&, const AnimationEvent* event) {
        if (!event)
            on_motion_end();
    };
    if (!motion.empty() && start_motion(object, motion.view()))
        return;
    on_motion_end();
}

void implement_t::accessory_t::on_motion_end()
{
    D3DObject& object = *model_->object();
    // The follow-up starts again at the end of each of its periods.
    if (!next_motion_.empty() && start_motion(object, next_motion_.view()))
        return;
    reset_motion(*model_);
}

} // namespace pellmar::puppet

#include "ui/menu2/widget.h"

#include "ui/menu2/widgets.h"

namespace menu2 {
namespace {

std::weak_ptr<CWidget::CLongCancel> current_long_cancel;

} // namespace

CWidget::CWidget(D3DXVECTOR2 params) : params(params)
{
    CWidgets::Instance().Register(*this);
}

CWidget::~CWidget()
{
    CWidgets::Instance().Deregister(*this);
}

bool CWidget::IsFront() const
{
    return CWidgets::Instance().GetFront() == this;
}

bool CWidget::IsGroupHead() const
{
    return CWidgets::Instance().IsGroupHead(*this);
}

void CWidget::SetActive(bool value)
{
    if (active == value)
        return;
    active = value;
    if (active)
        CWidgets::Instance().RaiseFirstActive();
}

bool CWidget::Activate()
{
    return IsActive() && CWidgets::Instance().BringToFront(*this);
}

void CWidget::DrawMarked(bool mask_pass)
{
    const std::shared_ptr<CWidget> held = weak_from_this().lock();
    draw_mark = DrawMark::drawing;
    Draw(mask_pass);
    draw_mark = DrawMark::drawn;
}

void AttachLongCancel(std::shared_ptr<CWidget::CLongCancel>& holder, bool on)
{
    holder = on ? CurrentLongCancel() : nullptr;
    if (on && !holder)
        current_long_cancel = holder = std::make_shared<CWidget::CLongCancel>();
}

void DisarmLongCancel()
{
    if (const auto current = CurrentLongCancel())
        *current = {.phase = CWidget::CLongCancel::Phase::holding};
}

std::shared_ptr<CWidget::CLongCancel> CurrentLongCancel()
{
    return current_long_cancel.lock();
}

} // namespace menu2

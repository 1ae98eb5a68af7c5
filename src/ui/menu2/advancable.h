#pragma once

namespace menu2 {

/// Something that is given the time of every frame for as long as it lives, the newest first.
class CAdvancable {
public:
    CAdvancable();
    CAdvancable(const CAdvancable&) = delete;
    CAdvancable& operator=(const CAdvancable&) = delete;
    virtual ~CAdvancable();

    virtual void Advance(double dt) = 0;

    static void AdvanceAll(double dt);
};

} // namespace menu2

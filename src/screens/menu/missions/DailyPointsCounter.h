/// The value the daily-points bar shows as it runs from the old balance to the new one, also
/// across the daily target, where the bar empties and starts again.
#pragma once

namespace Tandor {

class DailyPointsCounter {
public:
    float AnimationDuration = 1; ///< Seconds to run across a whole bar; above 0.

    /// Shows `balance` at once, as shown and as target.
    void Reset(int balance) {
        mCurrent = mTarget = balance;
        mCarry = 0;
    }
    /// A new balance to run to, on a bar of `maximum` points (the daily target).
    void SetTarget(int balance, int maximum) {
        mTarget = balance;
        mMaximum = maximum;
    }
    int Current() const { return mCurrent; }
    int Target() const { return mTarget; }
    int Maximum() const { return mMaximum; }
    bool IsAtTarget() const { return mCurrent == mTarget; }
    /// The bar's fill, 0 to 1.
    float Fill() const;

    /// Advances by a frame of `seconds`. Whole points are shown, but the fraction is kept for the
    /// next frame, so a bar that gains less than a point a frame still arrives.
    void Step(float seconds);

private:
    int mCurrent = 0, mTarget = 0;
    int mMaximum = 0;
    float mCarry = 0; ///< Points earned but not yet shown, below 1.
};

} // namespace Tandor

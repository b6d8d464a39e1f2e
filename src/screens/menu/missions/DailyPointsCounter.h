/// The value the daily-points bar shows as it runs from the old balance to the new one, also
/// across the daily target, where the bar empties and starts again.
#pragma once

namespace Tandor {

class DailyPointsCounter {
public:
    float AnimationDuration = 1; ///< Seconds to run across a whole bar; above 0.

    /// Shows `balance` at once, as shown and as target.
    void Reset(int balance) {
        mCurrentBalance = mTargetBalance = balance;
        mCarry = 0;
    }
    /// A new balance to run to, on a bar of `maximum` points (the daily target).
    void SetTarget(int balance, int maximum) {
        mTargetBalance = balance;
        mMaximumBalance = maximum;
    }
    int Current() const { return mCurrentBalance; }
    int Target() const { return mTargetBalance; }
    int Maximum() const { return mMaximumBalance; }
    bool IsAtTarget() const { return mCurrentBalance == mTargetBalance; }
    /// The bar's fill, 0 to 1.
    float Fill() const;

    /// Advances by a frame of `seconds`. Whole points are shown, but the fraction is kept for the
    /// next frame, so a bar that gains less than a point a frame still arrives.
    void Step(float seconds);

private:
    int mCurrentBalance = 0, mTargetBalance = 0;
    int mMaximumBalance = 0;
    float mCarry = 0; ///< Points earned but not yet shown, below 1.
};

} // namespace Tandor

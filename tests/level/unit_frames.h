#pragma once
// Frames of the units a level world steps itself (the level's own frame is the
// world's step()): the one frame stepper, which runs a world's frame while the
// test says go on, and the one state recorder, which keeps what a unit showed
// from frame to frame. What a frame processes and how a unit's label reads
// stay with each world.

#include <string>
#include <vector>

#include "base/types.h"

namespace LevelTest
{

// What a unit showed for a run of frames: its label, the frames it kept it,
// and the length of the animation of the state it began in (0 when the world
// does not ask).
struct sStretch
{
    std::string label;
    Engine::Int frames = 0;
    Engine::Float animation = 0.0f;
};

// Runs _frame while _go_on holds, at most _most frames; the count run.
template <class G, class F>
Engine::Int runFrames(G _go_on, F _frame, Engine::Int _most)
{
    Engine::Int count = 0;
    while (count < _most && _go_on())
    {
        _frame();
        ++count;
    }
    return count;
}

// One frame in which the unit showed _label: a new stretch when the label
// changed (with _animation), else one frame more for the last one.
inline void noteState(std::vector<sStretch>& _stretches, const std::string& _label,
                      Engine::Float _animation = 0.0f)
{
    if (_stretches.empty() || _stretches.back().label != _label)
        _stretches.push_back({_label, 0, _animation});
    ++_stretches.back().frames;
}

// The same for a world that keeps only the changes of label.
inline void noteState(std::vector<std::string>& _labels, const std::string& _label)
{
    if (_labels.empty() || _labels.back() != _label)
        _labels.push_back(_label);
}

// The labels of the stretches, in order.
inline std::vector<std::string> labels(const std::vector<sStretch>& _stretches)
{
    std::vector<std::string> out;
    for (const sStretch& stretch : _stretches)
        out.push_back(stretch.label);
    return out;
}

}  // namespace LevelTest

// Every action the engine offers, for code that builds action sequences.
#pragma once

#include "actions/Action.h"
#include "actions/Animate.h"
#include "actions/Animation.h"
#include "actions/CallFunc.h"
#include "actions/DelayTime.h"
#include "actions/FadeOut.h"
#include "actions/IntervalAction.h"
#include "actions/JumpTo.h"
#include "actions/MoveBy.h"
#include "actions/MoveTo.h"
#include "actions/RepeatForever.h"
#include "actions/ScaleTo.h"
#include "actions/Sequence.h"
#include "actions/Spawn.h"

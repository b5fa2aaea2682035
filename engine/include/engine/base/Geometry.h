// Plain 2D value types: points, sizes, axis-aligned boxes, colours and affine transforms.
// Coordinates are design points with the origin at the bottom-left and y pointing up.
#pragma once

#include "engine/base/Color3B.h"
#include "engine/base/Rect.h"
#include "engine/base/Size.h"
#include "engine/base/Transform.h"
#include "engine/base/Vec2.h"

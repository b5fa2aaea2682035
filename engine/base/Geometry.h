// Plain 2D value types: points, sizes, axis-aligned boxes, colours and affine transforms.
// Coordinates are design points with the origin at the bottom-left and y pointing up.
#pragma once

#include "base/Color3B.h"
#include "base/Rect.h"
#include "base/Size.h"
#include "base/Transform.h"
#include "base/Vec2.h"

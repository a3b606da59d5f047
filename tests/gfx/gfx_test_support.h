/*
 * Gives device tests a fixture that creates a graphics system and a windowed device before each
 * test and releases both after it. The recorded calls are cleared once the device exists, so a
 * test sees its own calls alone. Teardown then checks that no device is left alive.
 */
#pragma once
// A Null device made the way the graphics object makes its device.

#include <gtest/gtest.h>

#include "platform/gfx/gfx_device.h"
#include "platform/gfx/null_gfx.h"

namespace GfxTest
{

using namespace Platform;

inline sGfxPresentParameters windowedParameters(UInt _width = 800, UInt _height = 600)
{
    sGfxPresentParameters params;
    params.BackBufferWidth = _width;
    params.BackBufferHeight = _height;
    params.BackBufferFormat = D3DFMT_X8R8G8B8;
    params.BackBufferCount = 1;
    params.SwapEffect = D3DSWAPEFFECT_DISCARD;
    params.Windowed = true;
    params.EnableAutoDepthStencil = true;
    params.AutoDepthStencilFormat = D3DFMT_D24S8;
    return params;
}

class NullDeviceFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_system = createGfxSystem();
        ASSERT_NE(m_system, nullptr);
        sGfxPresentParameters params = windowedParameters();
        ASSERT_EQ(m_system->createDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, nullptr,
                                         D3DCREATE_SOFTWARE_VERTEXPROCESSING, &params, &m_device),
                  D3D_OK);
        m_null.clearCalls();
    }

    void TearDown() override
    {
        // Runs even when an assertion in SetUp failed, so either pointer may still be null.
        if (m_device)
            m_device->release();
        if (m_system)
            m_system->release();
        // Nothing the test made may outlive the device.
        EXPECT_EQ(m_null.devicesAlive(), 0u);
    }

    // Constructed with the fixture, so it exists before createGfxSystem() is called and outlasts
    // the final count.
    cNullGfx m_null;
    iGfxSystem* m_system = nullptr;
    iGfxDevice* m_device = nullptr;
};

}  // namespace GfxTest

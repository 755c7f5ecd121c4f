/*
 * Checks that a software rasteriser is recognised from the OpenGL renderer string. Mentioning LLVM
 * is not enough: the Radeon string does so too and still counts as a GPU, as does an empty string.
 */
#include <gtest/gtest.h>

#include "engine/host/RendererChoice.h"

using namespace wp;

TEST(RendererChoiceTest, MesasSoftwareRasterisersAreToldFromGpus) {
    struct Case {
        const char* glRenderer;
        bool software;
    };
    for (const Case& c :
         {Case{"llvmpipe (LLVM 15.0.6, 256 bits)", true}, Case{"softpipe", true},
          Case{"Software Rasterizer", true},
          Case{"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
          Case{"NVIDIA GeForce GTX 1060/PCIe/SSE2", false},
          Case{"AMD Radeon RX 580 (radeonsi, polaris10, LLVM 15.0.6)", false}, Case{"", false}}) {
        EXPECT_EQ(RendererChoice::isSoftwareRasteriser(c.glRenderer), c.software) << c.glRenderer;
    }
}

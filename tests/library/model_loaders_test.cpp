// The loaders of cabinet, rigging-frame and ornament records into library
// models: the copied fields, the defaults of missing lists, values out of
// range, and the mesh and picture failures with their messages.

#include <gtest/gtest.h>

#include "dsp/dsp_space.h"
#include "library/cabinet_loader.h"
#include "library/frame_loader.h"
#include "library/sound_system_entry.h"
#include "library_fixture.h"
#include "record_lists.h"

namespace lumira::test {
namespace {

// Fixture for the cabinet loader tests: LoadCabinet fills the fixture's model, shape and pictures
// from one record and passes the library's highlight material, so the tests can check that each
// mesh points at that shared material.
class LoaderTest : public LibraryTest {
protected:
  TCabModel& LoadCabinet(const rCabinetFile& record) {
    LoadCabinetModel(record, model, shape, pictures, &library.HighLightMaterial());
    return model;
  }

  // The model is built on the fixture's space and project, and gtest makes a new fixture for each
  // test, so no test sees another's loaded data.
  TCabModel model{space, project.get()};
  TModel3D shape;
  TCabinetPictures pictures;
};

// Uses the line element (index 2) because it carries adapters, allowed assemblies and two polar
// sets, which the point source lacks.
TEST_F(LoaderTest, DemoCabinetCopiesIdentityGeometryAndRules) {
  const rCabinetFile record = DemoCabinet(2);  // the line element
  LoadCabinet(record);
  EXPECT_EQ(model.ModelName(), "LD-L10");
  EXPECT_EQ(model.SerieName(), "Demo Line");
  EXPECT_EQ(model.Manufacturer(), "Lumira Demo");
  EXPECT_EQ(model.CabinetType, TCabinetType::zeaLineArray);
  EXPECT_DOUBLE_EQ(model.Width, 0.70);
  EXPECT_EQ(model.NSourcePoints(), 2);
  EXPECT_EQ(model.NPolarSets(), 2);
  EXPECT_EQ(model.NPolarElevSlices(), 9);
  EXPECT_EQ(model.NPolarAzMeasures(), 18);
  EXPECT_EQ(model.TopAdapters, std::vector<std::string>{"LD-L10 Adapter"});
  EXPECT_EQ(model.AllowedTopAssemblies, std::vector<std::string>{"LD-L10"});
  EXPECT_EQ(model.NAnglesFlown, static_cast<int>(record.CabAllowedAnglesFlown.size()));
  // The frequency grid comes from the model's DSP space, and the record's measure must have
  // exactly that length. Index n - 1 then checks that the last value of polar set 1, elevation
  // slice 3, measure 4 lands at the same place.
  const int n = model.DSPSpace().NRealFreqPoints();
  ASSERT_EQ(n, static_cast<int>(record.Polar[0].PolarData[0].Measures[0].MagnitudePerFreq.size()));
  EXPECT_FLOAT_EQ(model.PolarData.MagnitudePerFreq(1, 3, 4)[n - 1],
                  record.Polar[1].PolarData[3].Measures[4].MagnitudePerFreq[static_cast<std::size_t>(n - 1)]);
  EXPECT_EQ(model.PolarProperties[1]->Name, record.Polar[1].PolarProperties.Name.Text());
  ASSERT_GT(shape.MeshCount(), 0u);
  EXPECT_EQ(shape.Mesh(0)->MaterialSource(), &library.HighLightMaterial());
  EXPECT_EQ(shape.WrapMode(), TMeshWrapMode::Stretch);
  EXPECT_FLOAT_EQ(shape.Width(), 0.70f);
  EXPECT_TRUE(Messages().empty());
}

// With both list sizes set to 0, the loader still fills one-entry lists: an empty variant name, a
// minimum of 0 cabinets, and 99 as the parent limit for both top and bottom.
TEST_F(LoaderTest, MissingVariantAndParentListsTakeTheirDefaults) {
  LoadCabinet(DemoCabinet(2, [](rCabinetFile& r) {
    r.TotalSizeCabAllowedVariant = 0;
    r.TotalSizeCabAllowedIfParentIsLessThan = 0;
  }));
  EXPECT_EQ(model.AllowedTopVariant, std::vector<std::string>{""});
  EXPECT_EQ(model.MinCabsToUseTopAdapters, std::vector<uint8_t>{0});
  EXPECT_EQ(model.AllowedTopIfParentIsLessThan, std::vector<int32_t>{99});
  EXPECT_EQ(model.AllowedBotIfParentIsLessThan, std::vector<int32_t>{99});
}

// Appends a copy of the first preset, raises the count to 2 and makes it the default. NumberID is
// the 1-based position in the file, so the copy gets 2 and keeps its new name.
TEST_F(LoaderTest, PresetsAreNumberedInFileOrder) {
  LoadCabinet(DemoCabinet(0, [](rCabinetFile& r) {
    auto second = r.IntDSP.at(0);
    second.Name.SetText("Second");
    r.IntDSP.push_back(second);
    r.GlobalStaticData.NIntDSP.Set(2);
    r.GlobalStaticData.DefaultPreset.Set(2);
  }));
  ASSERT_EQ(model.NDSPPresets(), 2);
  EXPECT_EQ(model.DSPPresets[0]->NumberID, 1);
  EXPECT_EQ(model.DSPPresets[1]->NumberID, 2);
  EXPECT_EQ(model.DSPPresets[1]->Name, "Second");
  EXPECT_EQ(model.DefaultPreset, 2);
}

// Worked cases: default preset 7 with one preset falls back to 1; cabinet type 200 falls back to
// zeaCabinet; sample rate code 9 gives sr48k; polar IDs 5 and -1, with only sets 0 and 1, both
// become 0.
TEST_F(LoaderTest, ValuesOutOfRangeAreMended) {
  LoadCabinet(DemoCabinet(0, [](rCabinetFile& r) {
    r.GlobalStaticData.DefaultPreset.Set(7);   // one preset only
    r.GlobalStaticData.CabType = 200;          // nine types
    r.GlobalStaticData.DSPSampleRate = 9;
    r.SourcePoint.at(1).PolarID = 5;           // two polar sets
    r.SourcePoint.at(0).PolarID = -1;
  }));
  EXPECT_EQ(model.DefaultPreset, 1);
  EXPECT_EQ(model.CabinetType, TCabinetType::zeaCabinet);
  EXPECT_EQ(model.DSPSpace().SampleRate(), TSampleRate::sr48k);
  EXPECT_EQ(model.SourcePoint.at(0)->PolarID, 0);
  EXPECT_EQ(model.SourcePoint.at(1)->PolarID, 0);
}

// The measure is cut to 3 values, so index 2 is copied and index 3 stays 0. The EQ curve has one
// extra value, which is dropped because the result keeps exactly n points.
TEST_F(LoaderTest, FrequencyArraysAreCopiedAsFarAsBothSidesReach) {
  rCabinetFile record = DemoCabinet(0, [](rCabinetFile& r) {
    auto& first = r.Polar.at(0).PolarData.at(0).Measures.at(0);
    first.MagnitudePerFreq.resize(3);  // shorter than the grid
    first.PhasePerFreq.resize(3);
    r.IntDSP.at(0).EQTransferFunction.at(0).MagnitudePerFreq.push_back(42.0f);  // longer
  });
  LoadCabinet(record);
  const int n = model.DSPSpace().NRealFreqPoints();
  const auto mags = model.PolarData.MagnitudePerFreq(0, 0, 0);
  EXPECT_FLOAT_EQ(mags[2], record.Polar[0].PolarData[0].Measures[0].MagnitudePerFreq[2]);
  EXPECT_FLOAT_EQ(mags[3], 0.0f);
  EXPECT_EQ(static_cast<int>(model.DSPPresets[0]->EQTransferFunction[0]->ResponseMg.size()), n);
}

// A 3-byte mesh and a 4-byte image, with sizes that match, fail to decode. The two messages arrive
// in load order, and the load goes on to the logo and the name.
TEST_F(LoaderTest, DamagedMeshAndPictureAreReportedAndLeftEmpty) {
  LoadCabinet(DemoCabinet(0, [](rCabinetFile& r) {
    r.Model3D = {1, 2, 3};
    r.GlobalStaticData.SizeModel3D.Set(3);
    r.ModelImage = {9, 9, 9, 9};
    r.GlobalStaticData.SizeModelImage.Set(4);
  }));
  EXPECT_EQ(shape.MeshCount(), 0u);
  EXPECT_TRUE(pictures.ModelImage.IsEmpty());
  EXPECT_FALSE(pictures.ManufacturerLogo.IsEmpty());  // the next picture is still tried
  EXPECT_EQ(Messages(), (std::vector<std::string>{"Model 3D invalid format", "Invalid Image format"}));
  EXPECT_EQ(model.ModelName(), "LD-P12");
}

// With every Has flag at 0, no slot is filled, HasModelPicture stays false and nothing is
// reported.
TEST_F(LoaderTest, NoPictureFlagsLeaveEverySlotEmptySilently) {
  LoadCabinet(DemoCabinet(0, [](rCabinetFile& r) {
    r.HasModelImage = r.HasManufacturerLogo = r.HasSerieLogo = 0;
  }));
  EXPECT_TRUE(pictures.ModelImage.IsEmpty());
  EXPECT_TRUE(pictures.ManufacturerLogo.IsEmpty());
  EXPECT_TRUE(pictures.SerieLogo.IsEmpty());
  EXPECT_FALSE(model.HasModelPicture);
  EXPECT_TRUE(Messages().empty());
}

// The layer colour passed to LoadFrameModel becomes the diffuse colour of the shared highlight
// material, and the frame's meshes point at that material.
TEST_F(LoaderTest, RiggingMeshesTakeTheSelectedLayerColour) {
  TRigFrameModel frame(space, project.get());
  LoadFrameModel(DemoFrame(0), frame, shape, library.HighLightMaterial(), 0xFF00FF00u);
  EXPECT_EQ(library.HighLightMaterial().Diffuse(), 0xFF00FF00u);
  EXPECT_EQ(frame.ModelName(), "LD-L10 Frame");
  EXPECT_EQ(frame.NPickPoints(), static_cast<int>(DemoFrame(0).PickPoints.size()));
  ASSERT_GT(shape.MeshCount(), 0u);
  EXPECT_EQ(shape.Mesh(0)->MaterialSource(), &library.HighLightMaterial());
}

// The ornament gets its own material rather than the library's. SetOrnamentMaterialColours gives
// the ambient 0xFF404040 checked below, and the texture comes from the stage record.
TEST_F(LoaderTest, OrnamentTakesItsOwnTexturedMaterial) {
  TOrnaModel ornament(&space, project.get());
  TLightMaterialSource material;
  SetOrnamentMaterialColours(material);
  const rOrnamentFile record = DemoOrnament(1);  // the stage, with a texture
  LoadOrnamentModel(record, ornament, shape, material);
  EXPECT_EQ(ornament.ModelName, "Demo Stage");
  EXPECT_TRUE(ornament.IsSizeable);
  EXPECT_FLOAT_EQ(ornament.OriginCenter.Y, static_cast<float>(record.GlobalStaticData.OriginY.Get()));
  EXPECT_FALSE(material.Texture().IsEmpty());
  EXPECT_EQ(material.Ambient(), 0xFF404040u);
  ASSERT_GT(shape.MeshCount(), 0u);
  EXPECT_EQ(shape.Mesh(0)->MaterialSource(), &material);
}

// The demo record first yields a name, which shows the empty name below comes from the changed
// SoftType alone. For another program's record only the file name is filled.
TEST_F(LoaderTest, SoundSystemEntryOfAnotherProgramHasOnlyItsFileName) {
  auto record = demo::DemoSoundSystem().Record;
  EXPECT_FALSE(LoadImageFromBytes(record, kSoftwareName, "s.system").Name.empty());
  record.Header.SoftType.SetText("Other");
  const TLibrarySoundSystem entry = LoadImageFromBytes(record, kSoftwareName, "s.system");
  EXPECT_TRUE(entry.Name.empty());
  EXPECT_TRUE(entry.Picture.IsEmpty());
  EXPECT_EQ(entry.FileName, "s.system");
}

}  // namespace
}  // namespace lumira::test

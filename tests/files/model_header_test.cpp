// Model-file header: layout, signature check and the version gate.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "byte_builder.h"
#include "files/model_header.h"
#include "temp_dir.h"

namespace lumira {
namespace {

using test::ByteBuilder;

// Defaults give a valid header: the correct signature, file version 4.0 and writer version 1.3.
struct HeaderSpec {
  std::string signature = "Tessaro";
  int32_t fileMajor = 4;
  int32_t fileMinor = 0;
  uint8_t major = 1, minor = 3;
};

// The 436-byte header assembled from its documented offsets.
std::vector<uint8_t> HeaderBytes(const HeaderSpec& h) {
  // Each Str(s, n) takes n+1 bytes, a length byte and n characters. The trailing comments give
  // each field's start offset, and At(436) fills the rest.
  return ByteBuilder()
      .Str(h.signature, 27).I32(h.fileMajor).I32(h.fileMinor)  // 0, 28, 32
      .Str("Acme", 25).Str("Line", 25).Str("LA-12", 25)        // 36, 62, 88
      .Str("Flat", 25).Str("Lab", 25).Str("notes", 200)        // 114, 140, 166
      .U8(h.major).U8(h.minor).U8(7).U8(42)                    // 367..370
      .Str("Wide", 20).U8(5).U8(1)                             // 371, 392, 393
      .At(436)
      .Bytes();
}

TEST(ModelHeader, ReadsEveryFieldAtItsOffset) {
  const auto bytes = HeaderBytes({});
  ASSERT_EQ(bytes.size(), 436u);
  ByteReader in(bytes);
  rTESHeaderFile h;
  // ReadModelHeader returns the number of bytes it read, here the whole header.
  EXPECT_EQ(ReadModelHeader(in, h), 436);
  ASSERT_TRUE(in.Ok());
  EXPECT_TRUE(HasModelSignature(h));
  EXPECT_EQ(h.FileMajorVer.Get(), 4);
  EXPECT_EQ(h.BrandName.Text(), "Acme");
  EXPECT_EQ(h.SerieName.Text(), "Line");
  EXPECT_EQ(h.ModelName.Text(), "LA-12");
  EXPECT_EQ(h.PresetName.Text(), "Flat");
  EXPECT_EQ(h.CreatedBy.Text(), "Lab");
  EXPECT_EQ(h.Comments.Text(), "notes");
  EXPECT_EQ(h.ReleaseVersion, 7);
  EXPECT_EQ(h.BuildVersion, 42);
  EXPECT_EQ(h.VariantName.Text(), "Wide");
  EXPECT_EQ(h.ModelUpdateVersion, 5);
  EXPECT_EQ(h.IsProjectOnly_NoCopySources, 1);
}

// The match is exact: case, a trailing space and a shorter prefix all fail. The header fields are
// filled even when the signature is wrong.
TEST(ModelHeader, SignatureMustBeExactlyTessaro) {
  test::TempDir dir;
  struct Case { std::string signature; bool ok; };
  for (const Case& c : {Case{"Tessaro", true}, Case{"tessaro", false},
                        Case{"Tessaro ", false}, Case{"Tessar", false},
                        Case{"", false}}) {
    HeaderSpec spec;
    spec.signature = c.signature;
    const auto file = dir.Write("m.cabinet", HeaderBytes(spec));
    rTESHeaderFile h;
    const FileStatus status = IsCabinetModelFile(file, h);
    EXPECT_EQ(status.IsOk(), c.ok) << c.signature;
    if (!c.ok) {
      EXPECT_EQ(status.Code(), FileStatusCode::WrongSignature);
      EXPECT_TRUE(status.Message().empty());  // refused silently
    }
    EXPECT_EQ(h.ModelName.Text(), "LA-12");  // filled whatever the result
  }
}

TEST(ModelHeader, ShortDamagedAndMissingFilesGiveAStatus) {
  test::TempDir dir;
  auto bytes = HeaderBytes({});
  // Length byte 200 is beyond the 27-character capacity.
  bytes[0] = 200;  // length byte beyond the capacity: clamped, not a match
  rTESHeaderFile h;
  EXPECT_EQ(IsRiggingModelFile(dir.Write("a.rigging", bytes), h).Code(),
            FileStatusCode::WrongSignature);

  bytes = HeaderBytes({});
  bytes.resize(435);
  const FileStatus shortFile = IsOrnamentModelFile(dir.Write("b.ornament", bytes), h);
  // A 435-byte file fails as a whole, and the offset reported is the header's start (0), not where
  // the read ran out.
  EXPECT_EQ(shortFile.Code(), FileStatusCode::CorruptAtOffset);
  EXPECT_EQ(shortFile.Offset(), 0);

  EXPECT_EQ(IsCabinetModelFile(dir / "none.cabinet", h).Code(),
            FileStatusCode::IOError);
}

TEST(ModelHeader, VersionGateOnlyAppliesToTheModelTool) {
  using Action = ModelVersionGate::Action;
  struct Case {
    TModelKind kind;
    int32_t major, minor;
    std::string caller;
    Action action;
  };
  // With caller Lumira3D every case reads. With Tessaro, cabinets read at 4.0 and below down to
  // 3.x, ask at 2.x and refuse at 4.1 or 5. Riggings read at 3.4 and ask at 2.0. An ornament at
  // 4.0 asks. The caller match is case-sensitive: "tessaro" reads.
  const std::vector<Case> cases = {
      {TModelKind::Cabinet, 5, 0, "Lumira3D", Action::Read},
      {TModelKind::Cabinet, 1, 0, "Lumira3D", Action::Read},
      {TModelKind::Rigging, 9, 0, "Lumira3D", Action::Read},
      {TModelKind::Cabinet, 4, 0, "Tessaro", Action::Read},
      {TModelKind::Cabinet, 3, 7, "Tessaro", Action::Read},
      {TModelKind::Cabinet, 2, 9, "Tessaro", Action::AskYesNo},
      {TModelKind::Cabinet, 4, 1, "Tessaro", Action::Refuse},
      {TModelKind::Cabinet, 5, 0, "Tessaro", Action::Refuse},
      {TModelKind::Rigging, 3, 4, "Tessaro", Action::Read},
      {TModelKind::Rigging, 2, 0, "Tessaro", Action::AskYesNo},
      {TModelKind::Ornament, 4, 0, "Tessaro", Action::AskYesNo},
      {TModelKind::Ornament, 3, 0, "tessaro", Action::Read},
  };
  for (const Case& c : cases) {
    HeaderSpec spec;
    spec.fileMajor = c.major;
    spec.fileMinor = c.minor;
    const auto bytes = HeaderBytes(spec);
    ByteReader in(bytes);
    rTESHeaderFile h;
    ReadModelHeader(in, h);
    const ModelVersionGate gate = CheckModelVersion(c.kind, h, c.caller);
    EXPECT_EQ(gate.action, c.action) << c.major << "." << c.minor << " " << c.caller;
    // A message exists exactly when the action is not Read.
    EXPECT_EQ(gate.message.empty(), c.action == Action::Read);
  }
}

// The writer version is set to 2.5 so the messages below show that they name the header's writer
// version, not its file version.
ModelVersionGate GateFor(TModelKind kind, int32_t major, int32_t minor) {
  HeaderSpec spec;
  spec.fileMajor = major;
  spec.fileMinor = minor;
  spec.major = 2;
  spec.minor = 5;
  const auto bytes = HeaderBytes(spec);
  ByteReader in(bytes);
  rTESHeaderFile h;
  ReadModelHeader(in, h);
  return CheckModelVersion(kind, h, "Tessaro");
}

// Cabinets are compared against software v4.0, riggings and ornaments against v3.0. The text,
// including CRLF line breaks, is matched character for character.
TEST(ModelHeader, VersionMessagesNameTheWriterVersion) {
  EXPECT_EQ(GateFor(TModelKind::Cabinet, 2, 0).message,
            "You are trying to open an older File v2.5\r\n"
            "This software works with v4.0\r\n"
            "Do you want to try it anayway?");
  EXPECT_EQ(GateFor(TModelKind::Cabinet, 5, 0).message,
            "You are trying to open a file created with a higher software "
            "version. File v2.5\r\nThis software is v4.0\r\n"
            "The file cannot be opened.");
  EXPECT_EQ(GateFor(TModelKind::Rigging, 2, 0).message,
            "You are trying to open a File v2.5\r\n"
            "This software works with Riggings v3.0\r\n"
            "Do you want to try it anayway?");
  EXPECT_EQ(GateFor(TModelKind::Ornament, 1, 0).message,
            "You are trying to open a File v2.5\r\n"
            "This software works with Ornaments v3.0\r\n"
            "Do you want to try it anayway?");
}

// Answering yes to an ask gives Ok, and no gives OldFormat carrying the gate message. A declined
// ornament 4.0 gives NewerVersion, a refusal stays NewerVersion even after yes, and a Read ignores
// the answer.
TEST(ModelHeader, GateAnswersBecomeStatuses) {
  const auto older = GateFor(TModelKind::Cabinet, 2, 0);
  EXPECT_TRUE(ResolveModelVersionGate(older, true));
  const FileStatus declined = ResolveModelVersionGate(older, false);
  EXPECT_EQ(declined.Code(), FileStatusCode::OldFormat);
  EXPECT_EQ(declined.Message(), older.message);

  EXPECT_EQ(ResolveModelVersionGate(GateFor(TModelKind::Ornament, 4, 0), false).Code(),
            FileStatusCode::NewerVersion);
  // A refusal stands whatever the answer.
  EXPECT_EQ(ResolveModelVersionGate(GateFor(TModelKind::Cabinet, 5, 0), true).Code(),
            FileStatusCode::NewerVersion);
  EXPECT_TRUE(ResolveModelVersionGate(GateFor(TModelKind::Cabinet, 4, 0), false));
}

}  // namespace
}  // namespace lumira

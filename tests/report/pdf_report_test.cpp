// The report written into a real PDF file and read back with poppler:
// page size, properties, texts per page, links, pictures; a target that
// cannot be written leaves no file and an earlier file as it was.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>

#include "poppler.h"
#include "report/layout/fake_report_sources.h"
#include "report/layout/report_fixture.h"
#include "report/layout/report_layout.h"
#include "report/pdf/pdf_info_update.h"
#include "report/pdf/pdf_report_canvas.h"
#include "platform/headless_dialogs.h"
#include "platform/headless_file_dialogs.h"

namespace lumira {
namespace {

namespace fs = std::filesystem;

class PdfReportTest : public ReportFixture {
protected:
  void SetUp() override {
    ReportFixture::SetUp();
    dir = fs::temp_directory_path() / ("lumira_pdf_report_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    views = &fakeViews;
    mechanics = &fakeMechanics;
    dspCharts = &fakeCharts;
    responseChart = &fakeResponse;
  }
  void TearDown() override {
    ReportFixture::TearDown();
    fs::remove_all(dir);
  }
  // Writes the report into `name` in the test folder; returns its path.
  std::string WritePdf(const std::string& name = "plan.pdf") {
    const std::string file = (dir / name).string();
    TPdfReportCanvas pdf(file);
    TReportSources sources = Sources();
    WriteReport(pdf, *project, sources, status, progress, "plan");
    return file;
  }
  // A project with something in every section.
  void FillProject() {
    auto model = NamedModel("Top", "Wide");
    model->LinkToDataSheet = "https://example.com/top.pdf";
    model->LinkToManual = "https://example.com/top-manual.pdf";
    Single(model, {1, -2, 3});
    for (const char* name : {"Left", "Right"}) {
      TCabArray& a = NewArray();
      a.Name = name;
      a.AddFrame(FrameModel({-0.3f, 0.3f}, 15));
      for (int i = 0; i < 3; ++i) a.AddCabinet(model, true);
      a.SetPositionsInsideArray();
    }
    TCluster* c = project->AddCluster(std::make_unique<TCluster>(space, *project, model, TCabPlacement::zeaVertical));
    c->Name = "Centre";
    project->AddDSPProcess()->Name = "Main";
    project->AddMappingZone("Stalls", {0, 0, 0}, {0, 0, 0}, 20, 10, 0.1, false, TSurfaceType::zeaRectangle, true);
    project->AddMeasurePoint({1.5f, -1.2f, 3.0f}, 0xFF3080C0, false, 0);
  }

  fs::path dir;
  TFakeViews fakeViews;
  TFakeMechanics fakeMechanics;
  TFakeDspCharts fakeCharts;
  TFakeResponseChart fakeResponse;
};

// The value of a field of pdfinfo's answer, without the blanks around it.
std::string InfoField(const std::string& info, const std::string& field) {
  const auto at = info.find(field + ":");
  if (at == std::string::npos) return {};
  const auto from = info.find_first_not_of(' ', at + field.size() + 1);
  return info.substr(from, info.find('\n', from) - from);
}

int PageCount(const std::string& info) {
  const auto at = info.find("Pages:");
  return at == std::string::npos ? 0 : std::stoi(info.substr(at + 6));
}

// The page (counted from 1) whose text holds `text`; 0 when none does.
int PageWith(const std::string& file, int pages, const std::string& text) {
  for (int p = 1; p <= pages; ++p) {
    if (PdfText(file, p).find(text) != std::string::npos) return p;
  }
  return 0;
}

TEST_F(PdfReportTest, EmptyProjectDocument) {
  const std::string file = WritePdf();
  const std::string info = PdfInfo(file);
  EXPECT_EQ(InfoField(info, "Page size"), "595 x 842 pts (A4)");
  EXPECT_EQ(InfoField(info, "Title"), "plan");
  EXPECT_EQ(InfoField(info, "Creator"), "Lumira3D 1.0");
  EXPECT_EQ(InfoField(info, "Author"), "Ann");
  EXPECT_EQ(InfoField(info, "Subject"), "Hall Report");
  EXPECT_EQ(info.find("Error"), std::string::npos) << info;
  const std::string meta = PdfInfo(file, "-meta");
  EXPECT_NE(meta.find("<rdf:li>Ann</rdf:li>"), std::string::npos) << meta;
  EXPECT_NE(meta.find("Hall Report"), std::string::npos) << meta;
  const int pages = PageCount(info);
  EXPECT_GE(pages, 2);
  const std::string first = PdfText(file, 1);
  EXPECT_NE(first.find("Project Information"), std::string::npos);
  EXPECT_NE(first.find("Included Air Absorption Loss:"), std::string::npos);
  EXPECT_NE(first.find("Lumira3D 1.0 Report"), std::string::npos);
  EXPECT_NE(first.find("Report of: NewProject.L3DPrj"), std::string::npos);
  const std::string all = PdfText(file);
  std::size_t at = 0;
  for (const char* title : {"3D view", "Top view", "Side view", "Front view", "Zones List"}) {
    const auto next = all.find(title, at);
    EXPECT_NE(next, std::string::npos) << title;
    at = next;
  }
  EXPECT_NE(PdfText(file, pages).find("Zones List"), std::string::npos);
  // One picture per view, stored losslessly.
  const std::string images = PdfImages(file);
  EXPECT_EQ(std::count(images.begin(), images.end(), '\n'), 2 + 4) << images;
  EXPECT_EQ(images.find("jpeg"), std::string::npos) << images;
  EXPECT_NE(images.find("1600  1000"), std::string::npos) << images;
}

TEST_F(PdfReportTest, EverySectionOnItsPagesWithLinks) {
  FillProject();
  const std::string file = WritePdf();
  const int pages = PageCount(PdfInfo(file));
  const int left = PageWith(file, pages, "Line Array 1 : Left");
  const int right = PageWith(file, pages, "Line Array 2 : Right");
  const int cluster = PageWith(file, pages, "Cluster 1 : Centre");
  EXPECT_GT(left, PageWith(file, pages, "Single Sound Sources"));
  EXPECT_GT(right, left);
  EXPECT_GT(cluster, right);
  EXPECT_GT(PageWith(file, pages, "External DSP Process 1 : Main"), cluster);
  EXPECT_EQ(PageWith(file, pages, "Measure Points"), pages);
  const std::string arrayPage = PdfText(file, left);
  EXPECT_NE(arrayPage.find("CLUSTER MAIN DATA"), std::string::npos);
  EXPECT_NE(arrayPage.find("Rig. Frame"), std::string::npos);
  EXPECT_NE(arrayPage.find("Cabinet 3"), std::string::npos);
  // Page numbers at the right of the footer.
  EXPECT_NE(PdfText(file, pages).find(std::to_string(pages)), std::string::npos);
  // Links: the data sheet (single source, element tables, cluster) and the manual.
  const std::string urls = PdfInfo(file, "-url");
  EXPECT_NE(urls.find("https://example.com/top.pdf"), std::string::npos) << urls;
  EXPECT_NE(urls.find("https://example.com/top-manual.pdf"), std::string::npos) << urls;
  EXPECT_EQ(urls.find("top.pdf\""), std::string::npos) << urls;  // no stray quote
  // Views, two mechanics pictures, the process chart and the response chart.
  const std::string images = PdfImages(file);
  EXPECT_EQ(std::count(images.begin(), images.end(), '\n'), 2 + 4 + 2 + 1 + 1) << images;
}

// The number after the last "startxref" of a PDF's bytes.
std::uint64_t LastStartXref(const std::string& bytes) {
  const auto at = bytes.rfind("startxref");
  return at == std::string::npos ? 0 : std::stoull(bytes.substr(at + 9));
}

// The properties stand in the document's information dictionary, which an
// update appended to the writer's file adds: any characters, a cross-
// reference entry that finds the dictionary, and a trailer that leads back
// to the writer's own section, so that the pages read as before.
TEST_F(PdfReportTest, PropertiesStandInTheInformationDictionaryOfAnUpdate) {
  texts.CreatedBy = "Ána Núñez Ω";
  texts.ProjectName = "Théâtre";
  const std::string file = WritePdf();
  const std::string info = PdfInfo(file);
  EXPECT_EQ(InfoField(info, "Author"), "Ána Núñez Ω");
  EXPECT_EQ(InfoField(info, "Subject"), "Théâtre Report");
  EXPECT_EQ(InfoField(info, "Title"), "plan");
  EXPECT_EQ(InfoField(info, "Creator"), "Lumira3D 1.0");
  EXPECT_EQ(InfoField(info, "Producer").rfind("Qt ", 0), 0u) << info;
  EXPECT_FALSE(InfoField(info, "CreationDate").empty()) << info;
  EXPECT_EQ(info.find("Error"), std::string::npos) << info;
  EXPECT_NE(PdfText(file, 1).find("Project Information"), std::string::npos);

  std::ifstream in(file, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::uint64_t xref = LastStartXref(bytes);
  std::smatch m;
  const std::string section = bytes.substr(xref, 200);
  ASSERT_TRUE(std::regex_search(section, m, std::regex(R"(^xref\n(\d+) 1\n(\d{10}) 00000 n \n)"))) << section;
  const std::string object = m[1].str() + " 0 obj";
  EXPECT_EQ(bytes.compare(std::stoull(m[2].str()), object.size(), object), 0);
  const std::string trailer = bytes.substr(xref);
  EXPECT_NE(trailer.find("/Info " + m[1].str() + " 0 R"), std::string::npos) << trailer;
  ASSERT_TRUE(std::regex_search(trailer, m, std::regex(R"(/Prev (\d+))"))) << trailer;
  const std::uint64_t previous = std::stoull(m[1].str());
  EXPECT_EQ(bytes.compare(previous, 4, "xref"), 0);
  EXPECT_EQ(LastStartXref(bytes.substr(0, xref)), previous);
}

TEST(PdfInfoUpdate, OnlyAClassicTrailerIsExtended) {
  const TPdfInfo info{"t", "a", "s", "c", "p", "D:20250101000000Z"};
  EXPECT_EQ(PdfInfoUpdate("", 0, info), "");
  EXPECT_EQ(PdfInfoUpdate("startxref\n120\n%%EOF\n", 400, info), "");  // a cross-reference stream
  EXPECT_EQ(PdfInfoUpdate("trailer\n<<\n/Size 9\n>>\nstartxref\n120\n%%EOF\n", 400, info), "");  // no root
  const std::string update =
      PdfInfoUpdate("trailer\n<< /Size 9 /Root 2 0 R /ID [<AB> <CD>] >>\nstartxref\n120 \n%%EOF\n", 400, info);
  EXPECT_EQ(update.rfind("\n9 0 obj\n", 0), 0u) << update;
  EXPECT_NE(update.find("xref\n9 1\n0000000401 00000 n \n"), std::string::npos) << update;
  EXPECT_NE(update.find("/Size 10\n/Root 2 0 R\n/Info 9 0 R\n/ID [<AB> <CD>]\n/Prev 120\n"), std::string::npos)
      << update;
  EXPECT_NE(update.find("/Author <FEFF0061>"), std::string::npos) << update;
  EXPECT_EQ(update.substr(update.size() - 6), "%%EOF\n");
}

TEST_F(PdfReportTest, UnwritableTargetGivesNoFileAndAnError) {
  THeadlessFileDialogs files;
  const TScopedFileDialogs scopedFiles(files);
  THeadlessDialogs dialogs;
  const TScopedDialogs scopedDialogs(dialogs);
  const std::string target = (dir / "missing" / "plan").string();
  files.ScriptSave(target);
  TReportSources sources = Sources();
  const TSaveReportCommand command{*project, sources, status, progress,
                                   [](const std::string& fileName) {
                                     return std::make_unique<TPdfReportCanvas>(fileName);
                                   },
                                   dir.string()};
  EXPECT_FALSE(SaveReport(command).has_value());
  EXPECT_FALSE(fs::exists(target + ".pdf"));
  ASSERT_EQ(dialogs.CallCount(), 1u);
  EXPECT_EQ(dialogs.Calls()[0].type, TMsgDlgType::mtError);
  EXPECT_EQ(status.Text(), "");
}

TEST_F(PdfReportTest, FailedReportLeavesTheEarlierFileAsItWas) {
  const std::string file = (dir / "plan.pdf").string();
  std::ofstream(file) << "earlier";
  fakeViews.failAt = 1;
  EXPECT_THROW(WritePdf(), std::runtime_error);
  std::ifstream in(file);
  std::string text;
  std::getline(in, text);
  EXPECT_EQ(text, "earlier");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);  // no temporary left
}

// On the pages of a line array and of a cluster far from the origin, every
// word stands between the rules: the long position texts move left or
// wrap rather than pass the right one.
TEST_F(PdfReportTest, ArrayAndClusterPagesKeepEveryWordBetweenTheRules) {
  FillProject();
  static_cast<TCabArray&>(*project->CabArrays.front()).SetPosition({-1234.56f, -987.65f, 1500.25f});
  dynamic_cast<TCluster&>(*project->Clusters.front()).SetPosition({-1234.56f, -987.65f, 1500.25f});
  const std::string file = WritePdf();
  const int pages = PageCount(PdfInfo(file));
  TReportLayout rules(canvas);
  rules.BeginReportDocument({"Ann", "Lumira3D 1.0", "plan", "Hall", ""});
  for (const char* title : {"Line Array 1 : Left", "Cluster 1 : Centre"}) {
    SCOPED_TRACE(title);
    const int page = PageWith(file, pages, title);
    ASSERT_GT(page, 0);
    const std::vector<TPdfWord> words = PdfWords(file, page);
    ASSERT_TRUE(std::any_of(words.begin(), words.end(), [](const TPdfWord& w) { return w.Text == "-1234.56m"; }));
    for (const TPdfWord& word : words) {
      // The header and the footer stand outside the rules' band.
      if (word.Top < rules.ContentTop - 10 || word.Bottom > rules.ContentBottom + 5) continue;
      EXPECT_GE(word.Left, rules.ContentLeft - 0.5) << word.Text;
      EXPECT_LE(word.Right, rules.ContentRight + 0.5) << word.Text;
    }
  }
}

// Every table's columns, measured in the report's own fonts, end at or
// before the right rule of the page.
TEST_F(PdfReportTest, EveryTableFitsWithinTheRightRule) {
  TPdfReportCanvas pdf((dir / "tables.pdf").string());
  TReportLayout layout(pdf);
  layout.BeginReportDocument({"Ann", "Lumira3D 1.0", "tables", "Hall", ""});
  layout.NewReportPage();
  for (const TTableHeader* header : {&CabinetTableHeader(), &ZoneTableHeader(), &ArrayItemTableHeader(),
                                     &ClusterTableHeader(), &PeqTableHeader(), &MeasurePointTableHeader()}) {
    layout.DrawTableHeader(*header);
    const std::size_t last = header->Titles.size() - 1;
    EXPECT_LE(layout.Columns[last].Right, layout.ContentRight + 0.01f) << header->Titles[0];
    EXPECT_FLOAT_EQ(layout.Columns[0].Left, layout.ContentLeft);
    for (std::size_t k = 1; k <= last; ++k) EXPECT_FLOAT_EQ(layout.Columns[k].Left, layout.Columns[k - 1].Right);
    // The titles stay readable: every column keeps room for its title.
    for (std::size_t k = 0; k <= last; ++k) {
      std::string title = header->Titles[k];
      title.erase(0, title.find_first_not_of(' '));
      title.erase(title.find_last_not_of(' ') + 1);
      EXPECT_GE(layout.Columns[k].Width() + 0.01f, layout.TextWidth(title)) << title;
    }
    layout.DrawTableRow(*header, TFontPreset::Text, std::vector<TTableCell>(last + 1, TTableCell{"1.00"}));
  }
  pdf.EndDocument();
}

}  // namespace
}  // namespace lumira

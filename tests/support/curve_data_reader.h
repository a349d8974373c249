// A reader of the curve data file that walks it by its record layout
// (docs/output-files.md), formatted or unformatted, and hands back its
// blocks. Every record is checked for its item count (and, unformatted, for
// its length markers); a fault is reported in `error` and ends the walk.
#pragma once

#include <cstdint>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

namespace torva_test {

// After a successful read, d and f have equal length, one pair per point record. Only blocks read
// as py set kind; elsewhere it stays 0.
struct CurveNode {
  int index = 0;
  double x = 0.0;
  int flag = 0, count = 0, kind = 0;
  std::vector<double> d, f;  // the point records, in order
};
struct CurveBlock {
  int group = 0, nodes = 0, kind = 0;
  std::vector<CurveNode> node;
};
// torsional keeps its empty defaults unless the file's analysis value is 3.
struct CurvePile {
  std::vector<double> reals;  // every real of the geometry block, in order
  CurveBlock py, axial, torsional;
};
// An empty error means the whole walk succeeded. piles holds only piles read to their end, so
// after a fault it can be shorter than groups.
struct CurveDataFile {
  int groups = 0, analysis = 0, units = 0;
  std::vector<CurvePile> piles;
  std::string error;
};

class CurveRecords {
 public:
  CurveRecords(std::string bytes, bool unformatted) : bytes_(std::move(bytes)), unformatted_(unformatted) {}
  // The next record as `ints` integers followed by `reals` reals (formatted:
  // integers first on the line, then reals).
  bool next(int ints, int reals, std::vector<long long>& iv, std::vector<double>& rv) {
    // Callers reuse the same two vectors for every record. After true they hold exactly `ints` and
    // `reals` items, which makes indexing them valid; after false they may be partly filled.
    iv.clear();
    rv.clear();
    if (unformatted_) {
      // The payload is framed by a 4-byte length before and after it, hence the 8 added below. One
      // integer and two reals make 4 + 16 = 20 bytes, 28 with the markers.
      const std::size_t size = 4u * ints + 8u * reals;
      // This bound has to be tested before le32, which indexes without a check of its own.
      if (at_ + 8 + size > bytes_.size()) return false;
      if (le32(at_) != size || le32(at_ + 4 + size) != size) return false;
      std::size_t p = at_ + 4;
      // The cast through int32_t restores the sign: 0xFFFFFFFF becomes -1, not 4294967295.
      for (int k = 0; k < ints; ++k, p += 4) iv.push_back(static_cast<std::int32_t>(le32(p)));
      for (int k = 0; k < reals; ++k, p += 8) {
        std::uint64_t bits = 0;
        // Bytes are joined from the highest address down, so the file is read as little-endian
        // whatever the host's byte order.
        for (int b = 7; b >= 0; --b) bits = (bits << 8) | static_cast<unsigned char>(bytes_[p + b]);
        double v;
        std::memcpy(&v, &bits, 8);
        rv.push_back(v);
      }
      at_ += 8 + size;
      return true;
    }
    const std::size_t end = bytes_.find('\n', at_);
    // A last line without its line end is refused, even if its items are complete.
    if (end == std::string::npos) return false;
    std::istringstream line(bytes_.substr(at_, end - at_));
    // The position moves on before parsing, so a malformed line is consumed, whereas a refused
    // unformatted record leaves at_ where it was.
    at_ = end + 1;
    for (int k = 0; k < ints; ++k) {
      long long v;
      if (!(line >> v)) return false;
      iv.push_back(v);
    }
    for (int k = 0; k < reals; ++k) {
      double v;
      if (!(line >> v)) return false;
      rv.push_back(v);
    }
    std::string rest;
    // A surplus word fails the record; trailing blanks do not.
    return !(line >> rest);
  }
  bool at_end() const { return at_ == bytes_.size(); }

 private:
  // Requires p + 4 <= bytes_.size().
  std::uint32_t le32(std::size_t p) const {
    std::uint32_t v = 0;
    for (int b = 3; b >= 0; --b) v = (v << 8) | static_cast<unsigned char>(bytes_[p + b]);
    return v;
  }
  std::string bytes_;
  bool unformatted_;
  std::size_t at_ = 0;
};

// Reads one header, then its nodes. On false, error names the failing record and b keeps the nodes
// finished before it.
inline bool read_curve_block(CurveRecords& r, bool py, CurveBlock& b, std::string& error) {
  std::vector<long long> iv;
  std::vector<double> rv;
  // The comma operator stores the message first and then yields false.
  if (!r.next(3, 0, iv, rv)) return error = "block header", false;
  b.group = static_cast<int>(iv[0]);
  b.nodes = static_cast<int>(iv[1]);
  b.kind = static_cast<int>(iv[2]);
  for (int j = 1; j <= b.nodes; ++j) {
    CurveNode n;
    if (!r.next(1, 1, iv, rv)) return error = "node record " + std::to_string(j), false;
    n.index = static_cast<int>(iv[0]);
    n.x = rv[0];
    if (!r.next(py ? 3 : 2, 0, iv, rv)) return error = "flag record " + std::to_string(j), false;
    n.flag = static_cast<int>(iv[0]);
    n.count = static_cast<int>(iv[1]);
    if (py) n.kind = static_cast<int>(iv[2]);
    for (int k = 1; k <= n.count; ++k) {
      // Point numbers must run 1, 2, ... count; iv[0] is looked at only once next has succeeded.
      // The node's own index is stored unchecked.
      if (!r.next(1, 2, iv, rv) || iv[0] != k)
        return error = "point " + std::to_string(k) + " of node " + std::to_string(j), false;
      n.d.push_back(rv[0]);
      n.f.push_back(rv[1]);
    }
    b.node.push_back(n);
  }
  return true;
}

inline CurveDataFile read_curve_data(const std::string& bytes, bool unformatted) {
  CurveDataFile file;
  CurveRecords r(bytes, unformatted);
  std::vector<long long> iv;
  std::vector<double> rv;
  if (!r.next(3, 0, iv, rv)) return file.error = "file header", file;
  file.groups = static_cast<int>(iv[0]);
  file.analysis = static_cast<int>(iv[1]);
  file.units = static_cast<int>(iv[2]);
  // Every analysis value other than 3 is read with the two-dimensional layout.
  const bool three_d = file.analysis == 3;
  for (int p = 1; p <= file.groups; ++p) {
    CurvePile pile;
    if (!r.next(3, 0, iv, rv) || iv[0] != p) return file.error = "geometry header", file;
    const int n = static_cast<int>(iv[1]);
    const int dims = three_d ? 3 : 2;
    // Record lengths become 1, 2, 2, 2 (7 reals) in two dimensions and 1, 3, 3, 3, 3 (13 reals) in
    // three. Each segment then adds 1 + 4 or 1 + 6, so two segments give 17 or 27 reals in all.
    std::vector<int> reals = {1, dims};
    for (int k = 0; k < dims; ++k) reals.push_back(dims);
    for (int count : reals) {
      if (!r.next(0, count, iv, rv)) return file.error = "geometry record", file;
      pile.reals.insert(pile.reals.end(), rv.begin(), rv.end());
    }
    for (int i = 1; i <= n; ++i) {
      if (!r.next(1, 1, iv, rv) || iv[0] != i) return file.error = "segment record", file;
      pile.reals.push_back(rv[0]);
      if (!r.next(0, three_d ? 6 : 4, iv, rv)) return file.error = "section record", file;
      pile.reals.insert(pile.reals.end(), rv.begin(), rv.end());
    }
    if (!read_curve_block(r, true, pile.py, file.error)) return file;
    if (!read_curve_block(r, false, pile.axial, file.error)) return file;
    // The three_d test comes first so that no torsional block is consumed from a file that has
    // none.
    if (three_d && !read_curve_block(r, false, pile.torsional, file.error)) return file;
    file.piles.push_back(pile);
  }
  // Leftover bytes set error, but the piles already read are still returned.
  if (!r.at_end()) file.error = "records after the last block";
  return file;
}

}  // namespace torva_test

'use strict';
// The generator's core on a small fixture of GeoNames-shaped places.
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const data = require('../locfind-data.js');

const fixture = (name) => JSON.parse(fs.readFileSync(path.join(__dirname, 'fixture', name), 'utf8'));
const cities = fixture('cities.json');
const admin1 = fixture('admin1.json');
const admin2 = fixture('admin2.json');
const files = new Map(data.stateFiles(cities, admin1, admin2, '9.9.9').map((f) => [f.name, f.text]));

// The data rows of a file: everything after the "DEG MIN SEC" head line.
function rows(name) {
  const lines = files.get(name).trimEnd().split('\n');
  const head = lines.findIndex((l) => l.trim().startsWith('DEG MIN SEC'));
  assert.ok(head > 0, `${name} has a column head`);
  return lines.slice(head + 1);
}

test('seconds are rounded to the nearest whole second and carried', () => {
  const cases = [
    // decimal degrees, expected degrees minutes seconds
    [33.749, [33, 44, 56]],
    [-84.38798, [84, 23, 17]],
    [33 + 44 / 60 + 59.6 / 3600, [33, 45, 0]],     // 59.6 s carries into the minute
    [84 + 59 / 60 + 59.6 / 3600, [85, 0, 0]],      // 59 min 59.6 s carries into the degree
    [84 + 23 / 60 + 16.4 / 3600, [84, 23, 16]],    // 0.4 s rounds down
    [10 + 30.5 / 3600, [10, 0, 31]],               // half a second rounds up
    [-(10 + 30.5 / 3600), [10, 0, 31]],            // and the same west of Greenwich
    [0, [0, 0, 0]],
    [180, [180, 0, 0]],
  ];
  for (const [value, expected] of cases) {
    const dms = data.toDms(value);
    assert.deepEqual([dms.degrees, dms.minutes, dms.seconds], expected, `toDms(${value})`);
  }
});

test('the hemisphere letters follow the sign', () => {
  assert.equal(data.formatDms(data.latitudeDms(33.749)), ' 33  44  56 N');
  assert.equal(data.formatDms(data.longitudeDms(-104.9847)), '104  59  05 W');
  assert.equal(data.formatDms(data.longitudeDms(173.18)), '173  10  48 E');
  assert.equal(data.formatDms(data.latitudeDms(-0.5)), '  0  30  00 S');
});

test('a state file lists its places sorted by name, case and accents ignored', () => {
  const names = rows('LL-GA').map((r) => r.slice(0, 20).trimEnd());
  assert.deepEqual(names, ['Arbol Grande', 'Atlanta', 'atlanta Heights', 'Carry Degree', 'Carry Minute', 'Zebulon']);
});

test('rows show degrees, minutes and seconds with the carry, and the county where known', () => {
  const ga = rows('LL-GA');
  const row = (name) => ga.find((r) => r.startsWith(name + ' '));
  assert.match(row('Atlanta'), /^Atlanta +33 +44 +56 N +84 +23 +17 W +Fulton$/);
  assert.match(row('Carry Minute'), / 33  45  00 N   84  23  16 W  Fulton$/);
  assert.match(row('Carry Degree'), / 34  00  00 N   85  00  00 W  Fulton$/);
  assert.match(row('Arbol Grande'), / 31  30  00 N   83  30  00 W$/, 'no county: nothing after the longitude');
  assert.equal(ga.some((r) => r.startsWith('Broken')), false, 'a place without coordinates is left out');
  assert.equal(rows('LL-TX').length, 2, 'places go to their own state only');
});

test('a place beyond the 180th meridian keeps its east longitude, with a note', () => {
  const ak = rows('LL-AK');
  assert.match(ak.find((r) => r.startsWith('Adak')), / 51  52  26 N  176  38  10 W  Aleutians West Census Area$/);
  assert.match(ak.find((r) => r.startsWith('Attu Station')), / 52  54  05 N  173  10  48 E  Aleutians West Census Area$/);
  assert.match(files.get('LL-AK'), /Places marked E lie beyond the 180th meridian/);
  assert.doesNotMatch(files.get('LL-GA'), /Places marked E/);
});

test('a name too long for its column pushes only its own row to the right', () => {
  const lines = files.get('LL-TX').split('\n');
  const head = lines.find((l) => l.startsWith('PLACE'));
  assert.equal(head.indexOf('LATITUDE'), 30, 'the column is 28 wide, then two blanks');
  assert.equal(lines.find((l) => l.startsWith('Atlanta ')).indexOf(' 33  06  49 N'), 30);
  assert.equal(
    lines.find((l) => l.startsWith('Socorro')),
    'Socorro Mission Number 1 Colonia   31  38  57 N  106  18  04 W  El Paso');
  assert.equal(data.countyShown('Fulton County'), 'Fulton');
  assert.equal(data.countyShown('Orleans Parish'), 'Orleans Parish');
  assert.equal(data.countyShown('County Line Borough'), 'County Line Borough');
  const ga = files.get('LL-GA').split('\n').find((l) => l.startsWith('PLACE'));
  assert.equal(ga.indexOf('LATITUDE'), 22, 'short names: a column of 20');
});

test('names are written in plain ASCII', () => {
  assert.match(rows('LL-HI')[0], /^Kaka'ako /);
  assert.match(rows('LL-PR')[0], /^Bayamon +18 +23 +55 N +66 +09 +21 W +Bayamon$/);
  assert.equal(data.foldAscii('Añasco ‘x’ \u4e00'), "Anasco 'x' ?");
  for (const [name, text] of files) assert.match(text, /^[\x20-\x7e\n]*$/, name);
});

test('every one of the 52 files is written, with its header and credit', () => {
  assert.equal(files.size, 52);
  for (const code of ['AL', 'AK', 'DC', 'PR', 'WY']) assert.ok(files.has(`LL-${code}`), code);
  const ga = files.get('LL-GA');
  assert.match(ga, /^LL-GA   Georgia: latitude and longitude of 6 places, by name\n/);
  assert.match(ga, /GeoNames/);
  assert.match(ga, /cities\.json package 9\.9\.9/);
  assert.match(ga, /CC BY 4\.0/);
  assert.match(files.get('LL-PR'), /^PLACE +LATITUDE +LONGITUDE +MUNICIPIO$/m);
  assert.match(files.get('LL-WY'), /latitude and longitude of 0 places/);
});

test('the column heads stand over the columns', () => {
  const lines = files.get('LL-GA').split('\n');
  const head = lines.find((l) => l.startsWith('PLACE'));
  const units = lines.find((l) => l.trim().startsWith('DEG MIN SEC'));
  const atlanta = lines.find((l) => l.startsWith('Atlanta '));
  assert.equal(atlanta.indexOf(' 33  44'), head.indexOf('LATITUDE'));
  assert.equal(atlanta.indexOf(' 84  23'), head.indexOf('LONGITUDE'));
  assert.equal(atlanta.indexOf('Fulton'), head.indexOf('COUNTY'));
  assert.equal(units.indexOf('DEG'), head.indexOf('LATITUDE'));
  assert.equal(units.lastIndexOf('DEG'), head.indexOf('LONGITUDE'));
});

// The page's state in one place. The parts of the page are handed this object and keep
// nothing of their own but a gesture under way and what they draw from it.
export function createStore(kinds) {
  return {
    view: {
      picture: null,      // ImageBitmap of the map
      width: 0, height: 0,
      scale: 1, ox: 0, oy: 0,
      figures: [],        // what the core drew, in map pixels
      ends: [],           // the route's start and target
      own: [],            // the student's route: start, then its points
      versions: [],       // routes compared with it, B to D
      found: null,        // the cheapest route found, until taken over
      picked: null,       // the route of an interval of the sensitivity: points and colour
      scenarios: [],      // the scenarios' routes found: points, colour, shown
      preview: null,      // the gesture's figure
      mapName: 'mapa',
      mapFile: 'mapa.png',
    },
    kind: kinds[1].kind,              // the criterion drawn: a city, as the window starts
    shown: kinds.map(() => true),     // the kinds shown on the map
    versionFiles: new Map(),          // the file each version was read from, by its letter
    corridor: { cells: null, image: null, percent: 0 },  // of the route found
    search: null,                     // the worker while it searches
    ready: null,                      // a worker made ready for the next search
    assignment: null,                 // the assignment for the class this file opened on
    routeFile: '',                    // the file the route was read from or saved to
    calibrationNote: '',              // why lengths and prices do not hold, or ''
    sensitivity: null,                // the sensitivity computed for the project as it stands
    scenarios: null,                  // the scenarios' routes found for it: table, routes, shown
    // A cursor in map pixels that the arrows move, and whether Enter pressed there.
    keys: { cursor: null, pressed: false, shown: false },
  };
}

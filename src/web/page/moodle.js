// The assignment inside a learning system (SCORM 1.2, which Moodle grades): the package the
// teacher uploads, a zip with imsmanifest.xml and the assignment file; and, in the student's
// page, the learning system's API, which keeps the route, the completion and the score.

// ---- the package: a zip whose entries are deflated (stored where that gains nothing) ----

// CRC-32 as zip and PNG compute it; add() takes the bytes piece by piece.
function crcOf() {
  const table = new Uint32Array(256);
  for (let n = 0; n < 256; ++n) {
    let c = n;
    for (let k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
    table[n] = c >>> 0;
  }
  let c = 0xffffffff;
  return {
    add(bytes) {
      for (let i = 0; i < bytes.length; ++i) c = table[(c ^ bytes[i]) & 0xff] ^ (c >>> 8);
    },
    value: () => (c ^ 0xffffffff) >>> 0,
  };
}

export function crc32(bytes) {
  const crc = crcOf();
  crc.add(bytes);
  return crc.value();
}

// The blob deflated as zip's method 8 wants it (raw, no zlib header), with the CRC and size
// of what went in; null where the browser has no CompressionStream.
async function deflated(blob) {
  if (typeof CompressionStream !== 'function') return null;
  const crc = crcOf();
  let size = 0;
  const counted = blob.stream().pipeThrough(new TransformStream({
    transform(chunk, out) {
      crc.add(chunk);
      size += chunk.length;
      out.enqueue(chunk);
    },
  }));
  const data = await new Response(counted.pipeThrough(new CompressionStream('deflate-raw'))).blob();
  if (size !== blob.size) throw new Error('zip: the entry changed while read');
  return { data, crc: crc.value() };
}

// entries: [{ name, data: a Blob }], names in ASCII; a Blob back. Dates as MS-DOS keeps them, now.
export async function zip(entries) {
  const enc = new TextEncoder();
  const now = new Date();
  const time = (now.getHours() << 11) | (now.getMinutes() << 5) | (now.getSeconds() >> 1);
  const date = ((now.getFullYear() - 1980) << 9) | ((now.getMonth() + 1) << 5) | now.getDate();
  const parts = [], central = [];
  let offset = 0;
  for (const { name, data } of entries) {
    const n = enc.encode(name);
    const packed = await deflated(data);
    const stored = !packed || packed.data.size >= data.size;
    const crc = stored ? crc32(new Uint8Array(await data.arrayBuffer())) : packed.crc;
    const body = stored ? data : packed.data;
    // A local header (30 bytes), or the central directory's (46), then the name.
    const head = (inDirectory) => {
      const fields = [[inDirectory ? 0x02014b50 : 0x04034b50, 4], ...(inDirectory ? [[20, 2]] : []),
        [stored ? 10 : 20, 2], [0, 2], [stored ? 0 : 8, 2], [time, 2], [date, 2], [crc, 4], [body.size, 4], [data.size, 4],
        [n.length, 2], [0, 2], ...(inDirectory ? [[0, 2], [0, 2], [0, 2], [0, 4], [offset, 4]] : [])];
      const h = new DataView(new ArrayBuffer((inDirectory ? 46 : 30) + n.length));
      let at = 0;
      for (const [v, size] of fields) {
        if (size === 2) h.setUint16(at, v, true); else h.setUint32(at, v, true);
        at += size;
      }
      const out = new Uint8Array(h.buffer);
      out.set(n, at);
      return out;
    };
    const local = head(false);
    central.push(head(true));
    parts.push(local, body);
    offset += local.length + body.size;
  }
  const size = central.reduce((s, c) => s + c.length, 0);
  const end = new DataView(new ArrayBuffer(22));
  end.setUint32(0, 0x06054b50, true);
  end.setUint16(8, entries.length, true);
  end.setUint16(10, entries.length, true);
  end.setUint32(12, size, true);
  end.setUint32(16, offset, true);
  return new Blob([...parts, ...central, new Uint8Array(end.buffer)], { type: 'application/zip' });
}

const xml = (text) => text.replace(/[&<>"']/g, (c) => `&#${c.charCodeAt(0)};`);

// One SCO, the assignment file, under the SCORM 1.2 schemas. No mastery score: with one the
// learning system would turn "completed" into "failed" below it.
function manifest(title, href) {
  return `<?xml version="1.0" encoding="UTF-8"?>
<manifest identifier="korvalin-zadani" version="1.0"
  xmlns="http://www.imsproject.org/xsd/imscp_rootv1p1p2"
  xmlns:adlcp="http://www.adlnet.org/xsd/adlcp_rootv1p2"
  xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance"
  xsi:schemaLocation="http://www.imsproject.org/xsd/imscp_rootv1p1p2 imscp_rootv1p1p2.xsd http://www.imsglobal.org/xsd/imsmd_rootv1p2p1 imsmd_rootv1p2p1.xsd http://www.adlnet.org/xsd/adlcp_rootv1p2 adlcp_rootv1p2.xsd">
  <metadata>
    <schema>ADL SCORM</schema>
    <schemaversion>1.2</schemaversion>
  </metadata>
  <organizations default="korvalin">
    <organization identifier="korvalin">
      <title>${xml(title)}</title>
      <item identifier="zadani" identifierref="zadani-soubor">
        <title>${xml(title)}</title>
      </item>
    </organization>
  </organizations>
  <resources>
    <resource identifier="zadani-soubor" type="webcontent" adlcp:scormtype="sco" href="${href}">
      <file href="${href}"/>
    </resource>
  </resources>
</manifest>
`;
}

// html: the assignment file, a Blob.
export function scormPackage(html, title) {
  return zip([{ name: 'imsmanifest.xml', data: new Blob([manifest(title, 'zadani.html')]) },
              { name: 'zadani.html', data: html }]);
}

// ---- in the student's page ----

// The SCORM 1.2 API: in this window or one of its parents, else in the opener's (ADL's
// search). A window of another origin is not searched further.
function findApi(start) {
  const within = (w) => {
    for (let i = 0; w && i < 10; ++i) {
      try {
        if (w.API) return w.API;
        if (!w.parent || w.parent === w) return null;
      } catch {
        return null;
      }
      w = w.parent;
    }
    return null;
  };
  let api = within(start);
  try {
    if (!api && start.opener) api = within(start.opener);
  } catch {
    api = null;
  }
  return api;
}

const yes = (v) => String(v) === 'true';

// Restores the student's work from the learning system, then keeps it there at every change
// (changed), with the lesson completed while the route reaches the target and, under the
// teacher's rule, its score; a route that no longer reaches it makes the lesson incomplete
// again and its score blank (SCORM 1.2's CMIBlank: no score, rather than a 0 the route never
// earned), until it reaches the target again. null outside a learning system. message shows a note. With the
// criteria locked the route is the whole of the student's work: kept there, it is saved.
export function connectLearningSystem({ core, projekt, rule, locked, refresh, message }) {
  const api = findApi(window);
  if (!api || !yes(api.LMSInitialize(''))) return null;
  let kept = null, noted = false, finished = false;

  const work = String(api.LMSGetValue('cmi.suspend_data') ?? '');
  if (work) {
    projekt.loadRouteCode(work);  // as a route file read: what the learning system holds is saved
    kept = work;
  }
  if (!projekt.route().student) {
    // "Příjmení, Jméno" as SCORM gives it, written as a name is.
    const [last, first] = String(api.LMSGetValue('cmi.core.student_name') ?? '').split(',').map((s) => s.trim());
    const name = [first, last].filter(Boolean).join(' ');
    if (name) projekt.setStudent(name);
  }
  const status = String(api.LMSGetValue('cmi.core.lesson_status') ?? '');
  if (status === '' || status === 'not attempted') api.LMSSetValue('cmi.core.lesson_status', 'incomplete');
  let completed = status === 'completed';
  api.LMSSetValue('cmi.core.exit', 'suspend');
  api.LMSCommit('');

  function changed() {
    if (finished) return;
    const r = projekt.routeCode();
    if (r.code === undefined || r.code === kept) return;
    api.LMSSetValue('cmi.suspend_data', r.code);
    kept = r.code;
    if (!r.complete && !noted) {
      noted = true;
      message(r.note);
    }
    if (projekt.reachesTarget()) {
      api.LMSSetValue('cmi.core.lesson_status', 'completed');
      completed = true;
      if (rule) {
        api.LMSSetValue('cmi.core.score.min', '0');
        api.LMSSetValue('cmi.core.score.max', '100');
        api.LMSSetValue('cmi.core.score.raw', String(core.Projekt.score(projekt.total(), rule.nejlevnejsi, rule.plne, rule.nula)));
      }
    } else if (completed) {
      api.LMSSetValue('cmi.core.lesson_status', 'incomplete');
      completed = false;
      if (rule) api.LMSSetValue('cmi.core.score.raw', '');
    }
    if (yes(api.LMSCommit('')) && locked && r.complete) {
      projekt.markWritten('route', projekt.routeFile());
      refresh();
    }
  }

  window.addEventListener('pagehide', () => {
    changed();
    finished = true;
    api.LMSFinish('');
  });
  refresh();
  return { changed };
}

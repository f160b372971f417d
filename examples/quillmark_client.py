#!/usr/bin/env python3
"""A client of the margin service (quillmark-cli serve), standard library only.

Sends a positions sheet (.csv or .xlsx) to /v1/margin and prints the account's margin, holds it
under a name with PUT /v1/portfolios/NAME, asks what the margin would be with one position added
and prints base, what-if and difference for the account total and for each class.

    quillmark_client.py positions.csv HEDGE --product FSXA --expiry Dec26 --quantity 3 \\
        --trade-price 4860 --side L
    quillmark_client.py positions.xlsx HEDGE --replace \\
        --position '{"Prod_Neu": "OSXA", "Laufzeit": "Mar27", "Anzahl": 4, "Basispreis": 4600,
                     "TradePrice": 120, "LS": "L", "ProduktArt": "P"}'

Exit code 0 when every answer was a success, 1 when the service refused a request (its reason is
printed), 2 for wrong arguments or a service that cannot be reached.
"""

import argparse
import json
import sys
import urllib.error
import urllib.parse
import urllib.request

XLSX = "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet"

# The account's figures, as margin --json names them in MarginRequirement.
FIGURES = [
    ("TotalMargin", "Total margin"),
    ("PremiumMargin", "Premium margin"),
    ("CurrentLiquidatingMargin", "Current liquidating margin"),
    ("FuturesSpreadMargin", "Futures spread margin"),
    ("AdditionalMargin", "Additional margin"),
]


class Refused(Exception):
    """The service answered, but not with a success."""

    def __init__(self, status, reason):
        super().__init__(f"HTTP {status}: {reason}")


class Service:
    def __init__(self, url, token):
        self.url = url.rstrip("/")
        self.token = token

    def send(self, method, path, body, media_type):
        request = urllib.request.Request(self.url + path, data=body, method=method)
        request.add_header("Content-Type", media_type)
        request.add_header("Accept", "application/json")
        if self.token:
            request.add_header("Authorization", "Bearer " + self.token)
        try:
            with urllib.request.urlopen(request, timeout=120) as answer:
                return answer.status, json.load(answer)
        except urllib.error.HTTPError as e:
            try:
                reason = json.load(e).get("Grund", e.reason)
            except ValueError:
                reason = e.reason
            raise Refused(e.code, reason) from None


def figure(value):
    return "-" if value is None else f"{value:.2f}"


def position_from(options):
    """The added position: --position as JSON, or the simple options."""
    if options.position:
        position = json.loads(options.position)
        if not isinstance(position, dict):
            raise ValueError("--position must be a JSON object")
        return position
    if not options.product:
        raise ValueError("a what-if needs --position or --product")
    fields = [
        ("Prod_Neu", options.product),
        ("Laufzeit", options.expiry),
        ("Anzahl", options.quantity),
        ("Basispreis", options.strike),
        ("TradePrice", options.trade_price),
        ("LS", options.side),
        ("ProduktArt", options.kind),
    ]
    return {name: value for name, value in fields if value is not None}


def print_account(name, requirement):
    print(f"Margin of {name} ({requirement['Currency']})")
    for key, label in FIGURES:
        print(f"  {label:<28} {figure(requirement.get(key)):>16}")


def class_keys(*reports):
    """The rows of a comparison that are classes: by maturity where the class has maturities."""
    keys = set()
    for report in reports:
        for c in report.get("MarginRequirement", {}).get("Classes", []):
            keys.add(c.get("MarginClassByMaturity") or c.get("MarginClass"))
    return keys


def print_comparison(answer):
    classes = class_keys(answer, answer.get("Basis", {}))
    rows = answer.get("Vergleich", [])
    total = [r for r in rows if r["Zeile"] == "Account Total"]
    print(f"  {'':<20} {'Base':>16} {'What-if':>16} {'Difference':>16}")
    for r in total + [r for r in rows if r["Zeile"] in classes]:
        print(f"  {r['Zeile']:<20} {figure(r['Basis']):>16} {figure(r['WasWaere']):>16} "
              f"{figure(r['Differenz']):>16}")


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("sheet", help="the positions sheet, .csv or .xlsx")
    parser.add_argument("name", help="the name the portfolio is held under")
    parser.add_argument("--url", default="http://127.0.0.1:8471", help="the service")
    parser.add_argument("--token", help="sent as Authorization: Bearer TOKEN")
    parser.add_argument("--replace", action="store_true",
                        help="replace a portfolio held under the name")
    added = parser.add_argument_group("the position of the what-if")
    added.add_argument("--position", help="a JSON object with the sheet's fields")
    added.add_argument("--product", help="product code (Prod_Neu)")
    added.add_argument("--expiry", help="expiry, e.g. Dec26 (Laufzeit)")
    added.add_argument("--quantity", type=float, help="quantity (Anzahl)")
    added.add_argument("--strike", type=float, help="strike (Basispreis)")
    added.add_argument("--trade-price", type=float, help="trade price (TradePrice)")
    added.add_argument("--side", choices=["L", "S"], help="long or short (LS)")
    added.add_argument("--kind", choices=["C", "P"], help="call or put (ProduktArt)")
    options = parser.parse_args(argv)

    try:
        position = position_from(options)
        with open(options.sheet, "rb") as f:
            sheet = f.read()
    except (OSError, ValueError) as e:
        parser.error(str(e))
    media_type = XLSX if options.sheet.lower().endswith(".xlsx") else "text/csv"
    service = Service(options.url, options.token)
    held = "/v1/portfolios/" + urllib.parse.quote(options.name, safe="")
    try:
        _, margin = service.send("POST", "/v1/margin", sheet, media_type)
        print_account(options.sheet, margin["MarginRequirement"])
        status, _ = service.send("PUT", held + ("?replace=1" if options.replace else ""), sheet,
                                 media_type)
        print(f"Held as {options.name}" + (" (replaced)" if status == 200 else ""))
        body = json.dumps({"positions": [position]}).encode()
        _, answer = service.send("POST", held + "/what-if", body, "application/json")
        print(f"What-if with {json.dumps(position)} ({answer['MarginRequirement']['Currency']})")
        print_comparison(answer)
    except Refused as e:
        print(f"The service refused: {e}", file=sys.stderr)
        return 1
    except urllib.error.URLError as e:
        print(f"Cannot reach {options.url}: {e.reason}", file=sys.stderr)
        return 2
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))

select region, units
from sales -- every row
where region in ($$a$$, [b], `c`, q'[d]')